// Scripted input for headless runs and tests: timed stick values, jumps, touches, taps on interface
// objects, typing and how the next advert ends, read from text.
//
//   # seconds  action       arguments
//   0          joystick     0 1          # push up from the start
//   2.5        jump
//   3          touch_begin  0 960 540    # touch id, x, y in screen pixels (origin bottom-left)
//   3.2        touch_move   0 1200 540
//   3.4        touch_end    0
//   4          joystick     0 0
//   5          tap          Canvas/Menu/BtnPlay          # an object path from the scene root
//   6          type         Canvas/Name/Input Zoë Bell   # the rest of the line is the text
//   7          advert       close                        # complete | close | fail
//   8          await        Canvas/Results/Home          # hold until it can be tapped
//   8.5        tap          Canvas/Results/Home          # half a second after it came up
//
// Times are wall-clock seconds since the script started playing, later by every await's wait; a stick
// value holds until the next.
// A type line's text runs to the end of the line: a '#' in it is part of the text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

// How the next rewarded advert ends: watched to the end, closed early, or none to show.
enum class AdvertAnswer { Complete, Close, Fail };

struct InputScriptEntry {
    enum class Action { Joystick, Jump, TouchBegin, TouchMove, TouchEnd, Tap, Type, Advert, Await };
    double time = 0;
    Action action = Action::Jump;
    int touch_id = 0;
    vec2 value{0};     // stick axes, or a touch position in pixels
    std::string path;  // tap, type and await: the interface object
    std::string text;  // type: UTF-8
    AdvertAnswer advert = AdvertAnswer::Complete;
};

class InputScript {
public:
    // A bad line gets one log line naming the source and line number, and is left out.
    static InputScript parse(std::string_view text, std::string_view source_name);
    // A missing or unreadable file is logged and gives nothing.
    static std::optional<InputScript> load(const std::string& path);

    // In time order; entries at the same time keep the order of their lines.
    const std::vector<InputScriptEntry>& entries() const { return entries_; }
    // Lines that were logged and left out.
    int skipped_lines() const { return skipped_lines_; }

private:
    std::vector<InputScriptEntry> entries_;
    int skipped_lines_ = 0;
};

}  // namespace ka
