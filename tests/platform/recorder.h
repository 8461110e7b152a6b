/*
 * Test component whose callbacks and named operations all pass through note(), which adds one
 * "name:step" entry to the caller's journal. Several recorders can share a journal, and the order
 * of its entries then shows the order of calls across objects.
 */
#pragma once

#include "platform/component.h"

#include <string>
#include <vector>

namespace dt::test {

// Writes every lifecycle step it receives into a shared journal, as "name:step".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    static void bindOperations(OperationTable& t)
    {
        t.add("Ping", &Recorder::Ping);
        t.add("Count", &Recorder::Count);
        t.add("Scale", &Recorder::Scale);
        t.add("Say", &Recorder::Say);
    }
    void Ping() { note("Ping"); }
    void Count(int n) { note("Count " + std::to_string(n)); }
    // std::to_string writes six decimals, so Scale(1.5f) on a recorder named "r" gives "r:Scale
    // 1.500000".
    void Scale(float f) { note("Scale " + std::to_string(f)); }
    void Say(const std::string& s) { note("Say " + s); }

    // While this is false frames leave no entry, so a journal does not depend on how many frames
    // ran.
    bool recordFrames = false;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override
    {
        if (recordFrames)
            note("frame");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

private:
    void note(const std::string& step) { journal_.push_back(name_ + ":" + step); }
    // Held by reference, so the journal must outlive the recorder.
    std::vector<std::string>& journal_;
    std::string name_;
};

} // namespace dt::test
