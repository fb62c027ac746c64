// What the export tests share: a recorded play with a pass, a shot and path lines saved as a
// play file; running korvalo-export, ffprobe and ffmpeg; pictures read back and compared.
#pragma once

#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/quiet_start.h"
#include "support/sim_fixture.h"

namespace testing_support {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;  // exit status, or 128 + signal
    std::string out;  // stdout and stderr together
};

// Runs a shell command line.
inline RunResult runCommand(const std::string& command) {
    RunResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    return r;
}

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string exportTool() { return KORVALO_BUILD_DIR "/korvalo-export"; }

inline RunResult exportPlay(const std::string& args) { return runCommand(exportTool() + " " + args); }

// ffprobe's view of the first video stream, its frames counted, and the format's duration.
inline nlohmann::json probe(const std::string& file) {
    RunResult r = runCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                             "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames:format=duration "
                             "-of json " + shellQuoted(file));
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

// Frame n (from 0) of a video or GIF decoded into a PNG.
inline bool decodeFrame(const std::string& video, int n, const std::string& png) {
    return runCommand("ffmpeg -v error -y -i " + shellQuoted(video) + " -vf " + shellQuoted("select=eq(n\\," + std::to_string(n) + ")") +
                      " -frames:v 1 " + shellQuoted(png))
               .status == 0;
}

// A picture as 8-bit RGB rows.
struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    const unsigned char* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 3]; }
};

inline Rgb readPng(const std::string& path) {
    Rgb out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return out;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return out;
    out.width = rgb->w;
    out.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        auto* row = static_cast<unsigned char*>(rgb->pixels) + size_t(y) * rgb->pitch;
        out.pixels.insert(out.pixels.end(), row, row + size_t(rgb->w) * 3);
    }
    SDL_FreeSurface(rgb);
    return out;
}

// The peak signal-to-noise ratio in dB of two pictures of one size over rows top..bottom-1
// (99 when they are the same there).
inline double psnr(const Rgb& a, const Rgb& b, int top, int bottom) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return 0;
    double sum = 0;
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                double d = double(a.at(x, y)[c]) - b.at(x, y)[c];
                sum += d * d;
                ++count;
            }
    if (sum == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / count));
}

// The play: red LW carries a ball up the ice and passes to red C, who skates on with it,
// red LD skates down, then C shoots at the blue goal. Path lines on.
inline const char* kRecordPlay =
    "wait 2100\n"
    "tap 467 260\nwait 300\n"           // a ball for LW
    "tap 512 25\nwait 300\n"            // Start
    "drag 467 260 540 236 16\nwait 300\n"
    "tap 540 236\ntap 466 383\nwait 1500\n"  // the pass to C
    "drag 466 383 640 383 20\nwait 300\n"
    "drag 374 309 420 470 20\nwait 300\n"
    "tap 640 383\ntap 800 383\nwait 1500\n";  // the shot

inline const char* kSaveAsBreakout =
    "bar 3\nwait 600\ngui focus PlayName\ngui key CLEAR\ngui keys \"Breakout\"\ngui key OK\n"
    "gui click BUT_SAVE\nwait 600\ngui button WIN_RESPONSE 2\nwait 300\n";

inline const char* kLoadFirstPlay =
    "bar 2\nwait 600\ngui select LST_PLAYBOOK 1\ngui select LST_PLAYS 1\ngui click BUT_LOAD\nwait 300\n";

// Shows play frame f on the app's rink with the transport slots: Rewind shows frame 1; a
// held Step forward steps at the press and, after 24 display frames, once each display frame.
inline void showFrame(Sim& sim, int f) {
    sim.run("bar 5\nwait 250");
    if (f >= 2) sim.run("hold 9 " + std::to_string(24 + f - 2) + "\nwait 250");
}

}  // namespace testing_support
