/*
 * Keeps scenes by name and switches between them with paired fades on the runtime's transitions. A
 * scene's group is made on its first entry, then hidden and reused, so what create built survives
 * later visits.
 */
#include "engine/scenes.h"

#include "engine/runtime.h"

namespace engine {

void Scenes::define(const std::string& name, SceneDef def) {
    scenes_[name].def = std::move(def);
}

Group* Scenes::group(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.group;
}

void Scenes::go(const std::string& name, double fadeMs) {
    auto it = scenes_.find(name);
    if (it == scenes_.end() || name == current_) return;
    Group& layer = rt_.stage().scenes();

    if (Group* old = group(current_)) {
        auto oldPtr = std::static_pointer_cast<DisplayObject>(old->shared_from_this());
        // Drops an unfinished fade-in, which would otherwise keep changing the same alpha.
        rt_.transitions().cancelFor(old);
        rt_.transitions().to(oldPtr, rt_.now(), fadeMs, TweenTarget::fade(0), [old] { old->visible = false; });
    }

    Entry& e = it->second;
    current_ = name;
    bool fresh = e.group == nullptr;
    if (fresh) e.group = layer.add<Group>();
    e.group->name = name;
    e.group->visible = true;
    e.group->alpha = 0;
    e.group->toFront();
    if (fresh && e.def.create) e.def.create(*e.group);
    if (e.def.show) e.def.show(*e.group);
    auto ptr = e.group->shared_from_this();
    // When a scene is re-entered during its fade-out, this also discards the completion that would
    // hide it again.
    rt_.transitions().cancelFor(e.group);
    rt_.transitions().to(ptr, rt_.now(), fadeMs, TweenTarget::fade(1));
}

}  // namespace engine
