// Starting the platform services at launch.
#include "game/profile/init_services.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/adverts.hpp"
#include "engine/platform/analytics.hpp"

namespace knockabout {

void Init::on_create() {
    if (auto* adverts = world().service<ka::AdvertService>()) adverts->initialise();
    if (auto* analytics = world().service<ka::AnalyticsService>()) {
        // Runs on the analytics worker: it touches only the service, never game state.
        analytics->check_and_fix_dependencies([analytics](ka::DependencyStatus status) {
            analytics->set_collection_enabled(true);
            if (status != ka::DependencyStatus::Available)
                ka::log::error("Could not resolve all analytics dependencies: " + ka::to_string(status));
        });
    }
}

}  // namespace knockabout
