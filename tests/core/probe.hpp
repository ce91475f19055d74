// A script that writes every hook it receives into a shared journal.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace ka::test {

// Turns a component's hook calls into text entries, label first, so a probe labelled "a" adds
// "a.start". Probes given the same vector append to one list, which shows the order across
// objects; the vector is held by reference and must outlive them.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string label, bool frames = true)
        : journal_(journal), label_(std::move(label)), frames_(frames) {}
    std::string type_name() const override { return "Probe"; }
    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void on_frame() override {
        // With frames off, stepping the world adds no entries of its own.
        if (!frames_) return Component::on_frame();
        note("frame");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    void note(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
    bool frames_;
};

}  // namespace ka::test
