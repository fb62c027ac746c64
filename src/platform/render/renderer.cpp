/*
 * Draws a flattened scene with SDL, reusing a kept picture of the leading objects that stay the
 * same from frame to frame. Each frame compares fingerprints with the last one, starts from that
 * picture or from black, and draws the remaining objects in order. Lines, circles and rectangles
 * gather as triangles in one batch, while images, sprites and text are copied as textures; the
 * batch must be flushed before a texture is copied or the render target changes, or the drawing
 * order breaks.
 */
#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/render/geometry_batch.h"
#include "platform/render/image_textures.h"
#include "platform/render/shapes.h"
#include "platform/render/text_textures.h"

namespace platform {

namespace {

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
Uint8 byte(double v) { return Uint8(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }

SDL_Color sdlColor(const engine::Color& c, double alpha) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)}; }

engine::Color mix(const engine::Color& a, const engine::Color& b, double t) {
    auto f = [t](float x, float y) { return float(x + (y - x) * t); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

// Where an object lands in pixels: its anchor, rotation and the content scale.
struct Placement {
    double px, py;  // the anchor in pixels
    double cos, sin, scale;

    // Rotates about the anchor, then scales, then moves. Pixel y runs down, so positive angles
    // turn clockwise: at 90 degrees and scale 2, (1, 0) lands 2 pixels below the anchor.
    SDL_FPoint map(double lx, double ly) const {
        return {float(px + (lx * cos - ly * sin) * scale), float(py + (lx * sin + ly * cos) * scale)};
    }
    SDL_Vertex vertex(Point p, SDL_Color c) const { return {map(p.x, p.y), c, {0, 0}}; }
};

}  // namespace

// Below this many unchanged leading objects, drawing them is cheaper than keeping a picture.
constexpr std::size_t kLayerMinimum = 16;

struct Renderer::Impl {
    Impl(SDL_Renderer* r, std::string dir, const engine::ContentArea& a)
        : sdl(r),
          assetsDir(std::move(dir)),
          area(a),
          images(std::make_unique<ImageTextures>(r, assetsDir, a.scale)),
          texts(r, assetsDir),
          batch(r) {}
    ~Impl() {
        if (layer) SDL_DestroyTexture(layer);
    }

    SDL_Renderer* sdl;
    // Declared before images and texts, because their initialisers read it after the constructor's
    // argument has been moved from.
    std::string assetsDir;
    engine::ContentArea area;
    std::unique_ptr<ImageTextures> images;  // made anew for a new scale
    TextTextures texts;
    GeometryBatch batch;
    // The picture of the leading objects that did not change between frames (the rink, the
    // bar, path lines during playback), and the fingerprints it was drawn from.
    SDL_Texture* layer = nullptr;
    // layerPrints is empty when the layer must not be used, even if its texture still exists;
    // lastPrints covers the whole previous frame.
    std::vector<std::uint64_t> layerPrints, lastPrints;
    bool stale = true;  // what the target shows is not lastPrints' picture

    bool sameAsLast(const std::vector<DrawItem>& items) const {
        // The sizes are compared too, since a list that only lost its last objects still matches
        // over its full length.
        return !stale && items.size() == lastPrints.size() && samePrefix(lastPrints, items) == items.size();
    }

    void setArea(const engine::ContentArea& a) {
        area = a;
        images = std::make_unique<ImageTextures>(sdl, assetsDir, a.scale);
        // The layer was drawn with the old placement. lastPrints may stay: it only tells how many
        // objects hold still, and makeLayer draws those afresh.
        layerPrints.clear();
        stale = true;
    }

    void drawFrame(const std::vector<DrawItem>& items) {
        stale = false;
        std::size_t from = 0;
        std::size_t stable = samePrefix(lastPrints, items);
        bool layerHolds = !layerPrints.empty() && samePrefix(layerPrints, items) == layerPrints.size();
        // A layer that still matches is kept until at least kLayerMinimum more objects hold still.
        // With 40 objects in it, 50 stable ones reuse it and draw from the 41st; 56 make a new
        // layer.
        if (layerHolds && stable < layerPrints.size() + kLayerMinimum) {
            from = layerPrints.size();
        } else if (stable >= kLayerMinimum && makeLayer(items, stable)) {
            from = stable;
        } else {
            // Also reached when makeLayer fails, which may already have replaced the texture the
            // old fingerprints described.
            layerPrints.clear();
        }
        if (from > 0) {
            // The layer fills the whole target and was itself cleared to black, so no clear is
            // needed here.
            SDL_RenderCopy(sdl, layer, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
        }
        for (std::size_t i = from; i < items.size(); ++i) drawLeaf(items[i]);
        batch.flush();
        // Replaced only now, as the choice of layer above needed the previous frame's
        // fingerprints.
        lastPrints.clear();
        for (const DrawItem& item : items) lastPrints.push_back(item.print);
    }

    // Draws the first `count` items into the layer; false when the renderer cannot.
    bool makeLayer(const std::vector<DrawItem>& items, std::size_t count) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        int lw = 0, lh = 0;
        if (layer) SDL_QueryTexture(layer, nullptr, nullptr, &lw, &lh);
        // A target of another size needs a new texture, or the copy would be stretched.
        if (layer && (lw != w || lh != h)) {
            SDL_DestroyTexture(layer);
            layer = nullptr;
        }
        if (!layer) layer = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer) return false;
        // The copy overwrites the target instead of blending with what the previous frame left
        // there.
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
        // The current target may itself be a texture, so it is remembered and put back rather than
        // reset to the default.
        SDL_Texture* screen = SDL_GetRenderTarget(sdl);
        if (SDL_SetRenderTarget(sdl, layer) != 0) return false;
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (std::size_t i = 0; i < count; ++i) drawLeaf(items[i]);
        // Shapes still in the batch belong to the layer; flushed after the switch back, they would
        // land on the screen instead.
        batch.flush();
        SDL_SetRenderTarget(sdl, screen);
        layerPrints.clear();
        for (std::size_t i = 0; i < count; ++i) layerPrints.push_back(items[i].print);
        return true;
    }

    void drawLeaf(const DrawItem& item) {
        const engine::DisplayObject& o = *item.object;
        double ox = item.ox, oy = item.oy, a = item.alpha;
        // The casts are unchecked, so kind() must agree with the object's real type.
        switch (o.kind()) {
            case engine::Kind::Image: drawImage(static_cast<const engine::Image&>(o), ox, oy, a); break;
            case engine::Kind::Sprite: drawSprite(static_cast<const engine::Sprite&>(o), ox, oy, a); break;
            case engine::Kind::Line: drawLine(static_cast<const engine::Line&>(o), ox, oy, a); break;
            case engine::Kind::Circle: drawCircle(static_cast<const engine::Circle&>(o), ox, oy, a); break;
            case engine::Kind::Rect: drawRect(static_cast<const engine::Rect&>(o), ox, oy, a); break;
            case engine::Kind::Text: drawText(static_cast<const engine::Text&>(o), ox, oy, a); break;
            case engine::Kind::Group: break;
        }
    }

    Placement placement(const engine::DisplayObject& o, double ox, double oy) const {
        double a = o.rotation * M_PI / 180;
        // With a parent offset of 10, x of 20, an origin of -5 and scale 2, the anchor lies at (10
        // + 20 + 5) * 2 = 70 pixels.
        return {(ox + o.x - area.originX) * area.scale, (oy + o.y - area.originY) * area.scale, std::cos(a),
                std::sin(a), area.scale};
    }

    int pixels(double units) const { return int(std::lround(units * area.scale)); }

    // Copies `tex` at its own size, centred on the object's anchor: no scaling at draw time.
    void copyCentred(SDL_Texture* tex, const engine::DisplayObject& o, double ox, double oy, double alpha) {
        if (!tex) return;
        // Shapes gathered so far lie beneath this texture; without the flush they would be drawn
        // over it.
        batch.flush();
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        Placement p = placement(o, ox, oy);
        // Rounded to whole pixels so that an unrotated copy needs no resampling: a 31 pixel wide
        // texture centred at 100 starts at 84.5, which rounds to 85.
        SDL_Rect dst{int(std::lround(p.px - w / 2.0)), int(std::lround(p.py - h / 2.0)), w, h};
        // Set on each copy, because the setting stays on the texture and objects of different
        // alpha may share it.
        SDL_SetTextureAlphaMod(tex, byte(alpha));
        if (o.rotation == 0)
            SDL_RenderCopy(sdl, tex, nullptr, &dst);
        else
            SDL_RenderCopyEx(sdl, tex, nullptr, &dst, o.rotation, nullptr, SDL_FLIP_NONE);
    }

    void drawImage(const engine::Image& o, double ox, double oy, double a) {
        copyCentred(images->image(o.file, pixels(o.width), pixels(o.height)), o, ox, oy, a);
    }

    void drawSprite(const engine::Sprite& o, double ox, double oy, double a) {
        copyCentred(images->sheetFrame(o.sheet(), o.sheetFrame(), pixels(o.width), pixels(o.height)), o, ox, oy, a);
    }

    void drawText(const engine::Text& o, double ox, double oy, double a) {
        copyCentred(texts.get(o.font, textPixelSize(o.size, area.scale), o.color, o.text), o, ox, oy,
                    a * o.color.a);
    }

    // The line's points are relative to its anchor (x, y), which it rotates about.
    void drawLine(const engine::Line& o, double ox, double oy, double a) {
        Placement p = placement(o, ox, oy);
        std::vector<SDL_FPoint> pts;
        pts.reserve(o.points().size());
        for (const auto& q : o.points()) pts.push_back(p.map(q.x, q.y));
        // A stroke never gets thinner than one pixel: 0.3 units at scale 2 would be 0.6.
        float width = std::max(1.0f, float(o.strokeWidth * area.scale));
        addPolyline(batch, pts, width, sdlColor(o.color, a));
    }

    // Strokes are centred on the outline.
    void drawCircle(const engine::Circle& o, double ox, double oy, double a) {
        Placement p = placement(o, ox, oy);
        double sw = o.strokeWidth;
        // The count comes from the outermost radius, where facets show most, and serves every
        // outline here because addBand needs outlines of equal length.
        int pieces = quarterArcPieces((o.radius + sw / 2) * area.scale);
        fill(p, circleOutline(o.radius, pieces), sdlColor(o.fill, a));
        // Radius 10 with stroke 4 gives a band from 8 to 12. A stroke wider than the diameter
        // stops at the centre.
        if (sw > 0)
            band(p, circleOutline(o.radius + sw / 2, pieces), circleOutline(std::max(0.0, o.radius - sw / 2), pieces),
                 sdlColor(o.stroke, a));
    }

    void drawRect(const engine::Rect& o, double ox, double oy, double a) {
        Placement p = placement(o, ox, oy);
        double w = o.width, h = o.height, r = o.cornerRadius, sw = o.strokeWidth;
        int pieces = r > 0 ? quarterArcPieces((r + sw / 2) * area.scale) : 0;
        std::vector<Point> outline = roundedRectOutline(w, h, r, pieces);
        if (o.gradient)
            fillGradient(p, outline, h, o.fill, o.fillBottom, a);
        else
            fill(p, outline, sdlColor(o.fill, a));
        // A 100 x 50 rectangle with radius 8 and stroke 2 gets a band between 102 x 52 with radius
        // 9 and 98 x 48 with radius 7. Square corners keep an outer radius of 0, so the stroke's
        // corners stay sharp.
        if (sw > 0)
            band(p, roundedRectOutline(w + sw, h + sw, r > 0 ? r + sw / 2 : 0, pieces),
                 roundedRectOutline(w - sw, h - sw, std::max(0.0, r - sw / 2), pieces), sdlColor(o.stroke, a));
    }

    void fill(const Placement& p, const std::vector<Point>& outline, SDL_Color c) {
        if (c.a == 0) return;
        std::vector<SDL_Vertex> ring;
        ring.reserve(outline.size());
        for (const Point& q : outline) ring.push_back(p.vertex(q, c));
        // The fan starts at the anchor, so the outline must be convex and surround the object's
        // origin.
        batch.addFan(p.vertex({0, 0}, c), ring);
    }

    // Top colour at -height/2, bottom colour at +height/2, in the object's own axes.
    void fillGradient(const Placement& p, const std::vector<Point>& outline, double height, const engine::Color& top,
                      const engine::Color& bottom, double a) {
        // For height 40, y of -20 gives 0 (top), 0 gives 0.5 and 20 gives 1 (bottom). A height of
        // 0 takes the top colour instead of dividing by zero.
        auto at = [&](double y) { return sdlColor(mix(top, bottom, height > 0 ? y / height + 0.5 : 0), a); };
        std::vector<SDL_Vertex> ring;
        ring.reserve(outline.size());
        for (const Point& q : outline) ring.push_back(p.vertex(q, at(q.y)));
        // The centre gets the middle colour; the gradient is linear, so blending across each
        // triangle matches it.
        batch.addFan(p.vertex({0, 0}, at(0)), ring);
    }

    void band(const Placement& p, const std::vector<Point>& outer, const std::vector<Point>& inner, SDL_Color c) {
        if (c.a == 0) return;
        std::vector<SDL_Vertex> o, in;
        for (const Point& q : outer) o.push_back(p.vertex(q, c));
        for (const Point& q : inner) in.push_back(p.vertex(q, c));
        batch.addBand(o, in);
    }
};

Renderer::Renderer(SDL_Renderer* sdl, std::string assetsDir, const engine::ContentArea& area)
    : impl_(std::make_unique<Impl>(sdl, std::move(assetsDir), area)) {}

Renderer::~Renderer() = default;

void Renderer::draw(const engine::Group& root) { impl_->drawFrame(flatten(root)); }

bool Renderer::drawIfChanged(const engine::Group& root) {
    std::vector<DrawItem> items = flatten(root);
    // False tells the caller that nothing was drawn and the target still shows this picture.
    if (impl_->sameAsLast(items)) return false;
    impl_->drawFrame(items);
    return true;
}

void Renderer::setArea(const engine::ContentArea& area) { impl_->setArea(area); }

// Makes the next drawIfChanged draw even an unchanged scene; the kept layer stays usable, unlike
// after setArea.
void Renderer::invalidate() { impl_->stale = true; }

}  // namespace platform
