#pragma once
// A scene that follows a script and logs what the App asks of it.

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Scene.h"

struct SceneLog {
    std::vector<std::string> events;
    void Add(const std::string& e) { events.push_back(e); }
    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events)
            n += x == e;
        return n;
    }
};

inline SceneLog sceneLog;

class ScriptedScene : public Scene {
  public:
    struct Script {
        std::string name;
        int loadResult = 1;
        const char* failedName = "";
        // Update results in order; the last repeats.
        std::vector<int> updates = {0};
        // Made when an update returns 1 (null: no successor).
        Script* successor = nullptr;
        // Makes the successor at the first update even when it does not switch.
        bool prepareSuccessor = false;
    };

    explicit ScriptedScene(Script& script) : script(script) {}
    ~ScriptedScene() override { sceneLog.Add(script.name + ".delete"); }

    int Load(App&) override {
        sceneLog.Add(script.name + ".Load");
        if (!script.loadResult)
            SetFailedFile(script.failedName);
        return script.loadResult;
    }
    int Update(App& app) override {
        sceneLog.Add(script.name + ".Update");
        lastMouse = app.mouse;
        std::size_t i = updatesRun < script.updates.size() ? updatesRun : script.updates.size() - 1;
        ++updatesRun;
        int result = script.updates[i];
        if ((result == 1 || script.prepareSuccessor) && script.successor && !nextScene) {
            nextScene = new ScriptedScene(*script.successor);
        }
        return result;
    }
    int Draw(App&) override {
        sceneLog.Add(script.name + ".Draw");
        return 1;
    }
    int Release(App&) override {
        sceneLog.Add(script.name + ".Release");
        return 1;
    }

    static inline MouseState lastMouse;

  private:
    Script& script;
    std::size_t updatesRun = 0;
};

inline ScriptedScene::Script* firstScript = nullptr;
inline Scene* MakeFirstScriptedScene() {
    return new ScriptedScene(*firstScript);
}
