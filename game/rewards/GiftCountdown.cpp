// Restarting the online gift's countdown.
#include "game/rewards/GiftCountdown.hpp"

#include "game/lobby/FloadingManager.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/race/CanvasGamePlayManager.hpp"

namespace knockabout {

// Writes the profile first, then the live timers. The two single instances may be null and are
// then skipped, while lobby managers are looked up in the world, so finding none means no write.
void restart_gift_countdown(ka::World& world, Profile& p) {
    p.set(keys::GiftOnLine, 0);
    p.set(keys::TimeGiftOnLine, kGiftSeconds);
    if (Canvasmanager::Instance) Canvasmanager::Instance->timeToDisplay = kGiftSeconds;
    if (CanvasGamePlayManager::Instance) CanvasGamePlayManager::Instance->timeToDisplay = kGiftSeconds;
    for (FloadingManager* lobby : world.find_components<FloadingManager>()) lobby->timeToDisplay = kGiftSeconds;
}

}  // namespace knockabout
