// The race referee and heads-up display: counts finishes (or, on the survival map, the racers still
// in), shows the count against the quota, shows the result popups with their sounds, and hands over
// to the lobby "Floating" five seconds after the round is decided. A player who finished and waits for
// the others to fill the quota sees what is going on: a waiting panel with the count on the end-game
// screen, until a result popup takes its place.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class CanvasGamePlayManager : public ka::Component {
public:
    static inline CanvasGamePlayManager* Instance = nullptr;
    // The roster slot the player reports its death with; bots use their own slot (always below 32).
    static constexpr int kPlayerMarker = 50;

    std::string type_name() const override { return "CanvasGamePlayManager"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_frame() override;
    void on_app_pause(bool paused) override;
    void on_app_quit() override;
    void on_destroy() override;

    void FinishLine(int index);
    void Win();
    void Death(int index);
    void _pause();
    void _play();
    void Scene_Main();
    ka::Sequence LoadSceneWait();
    // Every place that counts is taken, or one racer is left standing: the result is out.
    bool RoundDecided() const { return decided_; }

    ka::Text* TxtCountFinish = nullptr;
    int CountFinish = 0;
    int totalFinish = 0;
    ka::Object* BoxStop = nullptr;
    float timeToSpin = 0;
    float timeToDisplay = 0;
    ka::Object* popupFinish = nullptr;
    ka::Object* popupQualified = nullptr;
    ka::Object* popupeliminated = nullptr;
    ka::Object* popupEndGame = nullptr;
    ka::Object* BoxChamPion = nullptr;
    int IndexMapBee = 11;
    bool win = false;
    // The end-game screen's waiting panel and its count ("5 of 16 places taken").
    ka::Object* Waiting = nullptr;
    ka::Text* TxtWaitingCount = nullptr;

private:
    void ShowCount();
    void ShowWaiting();
    void SaveCountdowns();
    // The player's own result popup once the last qualifying place is taken.
    void ShowPlayerResult(bool finish_sound);
    bool lobby_requested_ = false;
    bool decided_ = false;
};

}  // namespace knockabout
