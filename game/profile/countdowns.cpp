// The countdown operations.
#include "game/profile/countdowns.hpp"

#include "engine/core/log.hpp"

namespace knockabout::countdowns {

void load(const Profile& p, float& timeToDisplay, float& timeToSpin) {
    timeToDisplay = p.get(keys::TimeGiftOnLine);
    timeToSpin = p.get(keys::TimeSpinOnLine);
}

void tick(Profile& p, float& timeToDisplay, float& timeToSpin, float t) {
    // A run-out countdown holds its flag at 1: it is written when it is not 1 yet, not every frame.
    if (timeToDisplay <= 0) {
        if (p.get(keys::GiftOnLine) != 1) p.set(keys::GiftOnLine, 1);
    } else {
        timeToDisplay -= t;
    }
    if (timeToSpin <= 0) {
        if (p.get(keys::FreeTimeSpinCountDown) != 1) p.set(keys::FreeTimeSpinCountDown, 1);
    } else {
        timeToSpin -= t;
    }
}

void save(Profile& p, float timeToDisplay, float timeToSpin) {
    p.set(keys::TimeGiftOnLine, timeToDisplay);
    p.set(keys::TimeSpinOnLine, timeToSpin);
}

void stamp(Profile& p, const ka::Clock& clock) {
    p.set(keys::_YEAR, clock.now().year);
    p.set(keys::_MONTH, clock.now().month);
    p.set(keys::_DAY, clock.now().day);
    p.set(keys::_HOUR, clock.now().hour);
    p.set(keys::_MINUTE, clock.now().minute);
    p.set(keys::_SECOUND, clock.now().second);
}

void restore_free_spin(Profile& p, const ka::Clock& clock) {
    if (p.get(keys::FreeTimeSpinCountDown) != 0) return;
    ka::LocalDateTime stamped;
    stamped.year = p.get(keys::_YEAR);
    stamped.month = p.get(keys::_MONTH);
    stamped.day = p.get(keys::_DAY);
    stamped.hour = p.get(keys::_HOUR);
    stamped.minute = p.get(keys::_MINUTE);
    stamped.second = p.get(keys::_SECOUND);
    if (!stamped.valid()) {
        // A damaged stamp cannot say how long the game was closed; the countdown goes on from where it was.
        ka::log::error("free-spin countdown: the saved clock stamp " + stamped.iso() +
                       " is not a date; keeping the countdown as saved");
        return;
    }
    const double elapsed = clock.now().civil_seconds() - stamped.civil_seconds();
    float remaining = p.get(keys::TimeSpinOnLine) - static_cast<float>(elapsed);
    if (remaining <= 0) {
        p.set(keys::FreeTimeSpinCountDown, 1);
        remaining = 0;
    }
    p.set(keys::TimeSpinOnLine, remaining);
}

}  // namespace knockabout::countdowns
