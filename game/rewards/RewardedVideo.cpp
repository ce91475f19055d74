// The rewarded-video log line.
#include "game/rewards/RewardedVideo.hpp"

#include "engine/core/log.hpp"

namespace knockabout {

// Writes one info line with the advertiser's name and True or False for whether the video
// completed.
void log_rewarded_close(const std::string& advertiser, bool completed) {
    ka::log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

}  // namespace knockabout
