#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace altar::testing {

// A component that writes "name:hook" into a shared journal for every lifecycle call, so a
// test can compare the whole order of calls with the expected one.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>* j = nullptr) : journal(j) {}

    std::vector<std::string>* journal;
    std::string label;

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void note(const char* hook) {
        if (journal != nullptr) {
            journal->push_back((label.empty() ? object().name() : label) + ":" + hook);
        }
    }
};

inline Recorder& record(SceneObject& object, std::vector<std::string>& journal) {
    return object.addComponent<Recorder>(&journal);
}

}  // namespace altar::testing
