// Named scenes: each a group on the stage's scene layer with a create step (run once) and a
// show step (run each time it is entered). Going to a scene fades it in and the old one out.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/display.h"

namespace engine {

class Runtime;

struct SceneDef {
    std::function<void(Group&)> create;
    std::function<void(Group&)> show;
};

class Scenes {
public:
    explicit Scenes(Runtime& rt) : rt_(rt) {}
    void define(const std::string& name, SceneDef def);
    // The new scene becomes current at once; the fade only changes what is drawn.
    void go(const std::string& name, double fadeMs);
    const std::string& current() const { return current_; }
    Group* group(const std::string& name) const;

private:
    struct Entry {
        SceneDef def;
        Group* group = nullptr;
    };
    Runtime& rt_;
    std::map<std::string, Entry> scenes_;
    std::string current_;
};

}  // namespace engine
