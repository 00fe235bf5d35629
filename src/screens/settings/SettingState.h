#pragma once
#include <array>
#include <optional>
#include <string>

#include "data/bus/MessageManager.h"
#include "engine/Object.h"
#include "screens/settings/BuildLinks.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The settings of the lobby's sub machine: the music, sound and vibration switches, sign-in and
// sign-out, the language, rating, the feedback mail, the store page, the gift code, account
// deletion, the new-version mark and, from the sixth tap on its spot, the device identifier.
class SettingState : public ScreenState, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr const char* kSubject = "Simmo%20Feedback_id_";
    static constexpr const char* kBody = "Your%20Feedback%20here:";
    static constexpr const char* kSignOutKey = "sign_out";
    static constexpr const char* kSignInKey = "save_progress";
    static constexpr const char* kOpenClip = "open_panel";
    static constexpr int kDeviceIdTaps = 6;  // the tap that first shows the identifier
    static constexpr double kCloseDelayMs = 250;

    using Version = std::array<long long, 3>;

    static SettingState& Build(engine::GameObject& state);

    // A version text's major, minor and patch: three dot-separated whole numbers before the
    // first letter b; nullopt for any other text.
    static std::optional<Version> ParseVersion(const std::string& text);
    // True when `build` is an earlier version than `remote`; false when either is no version.
    static bool IsNewerVersion(const std::string& build, const std::string& remote);
    // This build's "build_version" against the remote one.
    static bool HasNewerVersion();
    // The feedback mail, each part percent-encoded; `playerClass` < 0 makes the short mail of
    // the rate panel (no user id, no class).
    static std::string FeedbackMailLink(const std::string& address, const std::string& deviceId,
                                        const std::string& userId, const std::string& model,
                                        const std::string& version, int playerClass);
    static std::string FeedbackMailLink(int playerClass = 0, bool withAccount = true);

    BuildLinks links = BuildLinks::Load();
    engine::Weak<engine::GameObject> logBtn, newVerNoti, deleteAccBtn, outputObject;
    engine::Weak<engine::ui::Image> musicIcon, sfxIcon, vibrationIcon;
    engine::Weak<engine::ui::Text> textLanguage, logLabel, musicLabel, sfxLabel, vibrationLabel;
    engine::Weak<engine::ui::InputField> output;
    std::string musicIconOn = "music_on", musicIconOff = "music_off", sfxIconOn = "sfx_on", sfxIconOff = "sfx_off";
    std::string vibrationIconOn = "vibration_on", vibrationIconOff = "vibration_off";
    std::string logInSprite = "log_in", logOutSprite = "log_out";
    int countClickVersion = 0;

    void Handle(const Message& message) override;
    void ChangeMusic();
    void ChangeSfx();
    void ChangeVibration();
    void OnClickLogBtn();
    void OnClickLanguageBtn();
    void OnClickRateBtn();
    void OnClickContactBtn();
    void OnClickVersionBtn();
    void OnClickGiftCode();
    void OnClickCloseBtn() { Close(); }
    void OnClickDeleteAcc();
    void OnClickShowDeviceId();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void refreshAccount();
    void refreshSwitches();

    bool subscribed_ = false;
    bool barPushed_ = false;
};

}  // namespace game
