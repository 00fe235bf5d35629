#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace app {

struct ScreensInFront;

// Whether the bot takes the free daily things.
enum class DailyChoice {
    Take,  // the login reward (doubled by an ad when ads are taken), the free spin, the mission claims
    Skip,  // leaves them; the login reward, which has no other way out, is claimed plain
};

// The bot's answers to the daily features, as a player who wants the free things of the day.
class DailyPolicy {
public:
    // Presses a button of a screen (or of a part of it) by name; false when it cannot be pressed now.
    using Click = std::function<bool(engine::GameObject& screen, const char* button)>;

    DailyChoice choice = DailyChoice::Take;
    bool watchAds = true;  // the offers policy takes rewarded ads

    // A panel on top (the login reward, the wheel); true when this policy answered it.
    bool AnswerPanel(engine::GameObject& top, const Click& click) const;
    // A daily screen in front (the shop, missions, free gems, market); true when one is.
    bool AnswerScreens(const ScreensInFront& front, const Click& click) const;
    // In the lobby: goes to a free thing not taken yet; true when it pressed a button.
    bool AnswerLobby(engine::GameObject& lobby, const Click& click) const;

private:
    bool take() const { return choice == DailyChoice::Take; }
};

}  // namespace app
