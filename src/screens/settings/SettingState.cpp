/*
 * Runs the settings screen: sound switches, account and language display, links out, and the
 * panels opened from it. Build creates the buttons and keeps weak handles to the parts that
 * change; OnShow fills them from the controllers, pushes an empty currency bar and subscribes to
 * data changes, and OnHide undoes the push and the subscription. Button presses change a
 * controller and redraw from it, open a link, or open a panel under the panel layer. The version
 * and mail functions at the top turn build, device and account data into a comparison or a mailto
 * link.
 */
#include "screens/settings/SettingState.h"

#include <charconv>

#include "data/AudioController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/PlayerClassifyController.h"
#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Resources.h"
#include "engine/util/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/panels/ConfirmPanelController.h"
#include "screens/panels/CurrencyState.h"
#include "screens/settings/GiftCodePanel.h"
#include "screens/settings/LanguagePanel.h"
#include "screens/PanelLayer.h"
#include "screens/settings/RatePanel.h"
#include "screens/settings/SaveProgressPanel.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr const char* kEmptyBar = "";
// Nine digits stay below 1,000,000,000, so a part that passes this limit fits a long long without
// overflow.
constexpr size_t kMaxVersionDigits = 9;  // a part with more digits is no version

template <class F>
engine::GameObject& addButton(engine::GameObject& parent, const char* name, engine::Weak<SettingState> screen, F fn) {
    // The image is created along with the button because callers fetch it afterwards, as Build
    // does for the switch icons. The press goes through a weak handle and is dropped once the
    // screen is gone.
    auto& o = parent.createChild(name);
    o.addComponent<engine::ui::Image>();
    o.addComponent<engine::ui::Button>().addClickListener([screen, fn] {
        if (auto* s = screen.get()) (s->*fn)();
    });
    return o;
}

engine::ui::Text& addLabel(engine::GameObject& parent, const char* name, std::string text = {}) {
    return parent.createChild(name).addComponent<engine::ui::Text>(std::move(text));
}

bool wholeNumber(std::string_view part, long long& value) {
    // The first character is checked because from_chars would accept a leading minus sign, which
    // is no part of a version.
    if (part.empty() || part.size() > kMaxVersionDigits || part.front() < '0' || part.front() > '9') return false;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The parse must reach the end of the part, so "12a" is refused although from_chars reads 12
    // from it.
    return ec == std::errc() && ptr == part.data() + part.size();
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone has no first character to cut at, so it returns empty before the
    // subtraction below.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void setActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

}  // namespace

// ---- version and mail

std::optional<SettingState::Version> SettingState::ParseVersion(const std::string& text) {
    // Anything from the first "b" on is a build suffix and is cut: "1.12.3b45" is read as 1.12.3.
    // Without a "b" the search gives npos and the whole text is kept.
    const std::string head = trimmed(text.substr(0, text.find('b')));
    Version version{};
    size_t start = 0;
    for (size_t i = 0; i < version.size(); ++i) {
        const auto dot = head.find('.', start);
        const bool last = i + 1 == version.size();
        if (last != (dot == std::string::npos)) return std::nullopt;  // exactly three parts
        const auto part = std::string_view(head).substr(start, last ? std::string::npos : dot - start);
        if (!wholeNumber(part, version[i])) return std::nullopt;
        // After the last part dot is npos and this wraps to 0, which does no harm because the loop
        // ends there.
        start = dot + 1;
    }
    return version;
}

bool SettingState::IsNewerVersion(const std::string& build, const std::string& remote) {
    const auto mine = ParseVersion(build), theirs = ParseVersion(remote);
    // The parts compare as numbers from the left, so 1.9.9 is older than 1.10.0, which a text
    // comparison would get wrong. Equal versions, or either side unreadable, give false and so no
    // notice.
    return mine && theirs && *mine < *theirs;  // part by part, whatever a part's size
}

bool SettingState::HasNewerVersion() {
    auto* firebase = FirebaseServiceController::TryInstance();
    if (!firebase) return false;
    // A missing asset becomes empty text, which does not parse, so no newer version is reported.
    const auto build = engine::Resources::get().loadText("build_version").value_or("");
    return IsNewerVersion(build, firebase->GetVersion());
}

std::string SettingState::FeedbackMailLink(const std::string& address, const std::string& deviceId,
                                           const std::string& userId, const std::string& model,
                                           const std::string& version, int playerClass) {
    using engine::percentEncode;
    // The subject joins its parts with underscores. Device "d1", user "u7", model "m", version "7"
    // and class 3 give kSubject followed by "d1_fbid_u7_m_7_t3"; with class -1 it ends in
    // "d1_m_7". The parts are encoded one by one, so a character such as "&" in a model name
    // cannot start a new field of the link.
    std::string link = "mailto:" + percentEncode(address, "@+") + "?subject=" + kSubject + percentEncode(deviceId);
    if (playerClass >= 0) link += "_fbid_" + percentEncode(userId);
    link += "_" + percentEncode(model) + "_" + percentEncode(version);
    if (playerClass >= 0) link += "_t" + std::to_string(playerClass);
    return link + "&body=" + kBody;
}

std::string SettingState::FeedbackMailLink(int playerClass, bool withAccount) {
    const auto& device = engine::Device::get().info();
    const auto address = BuildLinks::Load().feedbackEmail;
    // The -1 is what removes the user and class parts, so the empty user id never reaches the link
    // and playerClass is ignored here.
    if (!withAccount) return FeedbackMailLink(address, device.uniqueId, {}, device.model, device.version, -1);
    auto* firebase = FirebaseServiceController::TryInstance();
    // Without the service the mail still goes out, carrying the not-logged-in marker in place of
    // an id.
    const std::string user = firebase ? firebase->UserId() : FirebaseServiceController::kNotLoggedIn;
    return FeedbackMailLink(address, device.uniqueId, user, device.model, device.version, playerClass);
}

// ---- building

SettingState& SettingState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<SettingState>();
    self.SetCloseDelayMs(kCloseDelayMs);
    engine::Weak<SettingState> weak(self);
    auto& music = addButton(state, "MusicButton", weak, &SettingState::ChangeMusic);
    // Icon and label handles are kept so that refreshSwitches can redraw them without searching
    // the children.
    self.musicIcon = *music.getComponent<engine::ui::Image>();
    self.musicLabel = addLabel(music, "Music");
    auto& sfx = addButton(state, "SfxButton", weak, &SettingState::ChangeSfx);
    self.sfxIcon = *sfx.getComponent<engine::ui::Image>();
    self.sfxLabel = addLabel(sfx, "Sound");
    auto& vibration = addButton(state, "VibrationButton", weak, &SettingState::ChangeVibration);
    self.vibrationIcon = *vibration.getComponent<engine::ui::Image>();
    self.vibrationLabel = addLabel(vibration, "Vibration");
    auto& log = addButton(state, "LogButton", weak, &SettingState::OnClickLogBtn);
    self.logLabel = addLabel(log, "Label");
    self.logBtn = log;
    auto& language = addButton(state, "LanguageButton", weak, &SettingState::OnClickLanguageBtn);
    self.textLanguage = addLabel(language, "TextLanguage");
    addButton(state, "RateButton", weak, &SettingState::OnClickRateBtn);
    addButton(state, "ContactButton", weak, &SettingState::OnClickContactBtn);
    auto& version = addButton(state, "VersionButton", weak, &SettingState::OnClickVersionBtn);
    self.newVerNoti = version.createChild("NewVerNoti");
    addLabel(*self.newVerNoti.get(), "NewVersion", "A new version is out");
    addButton(state, "GiftCodeButton", weak, &SettingState::OnClickGiftCode);
    self.deleteAccBtn = addButton(state, "DeleteAccountButton", weak, &SettingState::OnClickDeleteAcc);
    addButton(state, "DeviceIdButton", weak, &SettingState::OnClickShowDeviceId);
    auto& output = state.createChild("DeviceId");
    auto& field = output.addComponent<engine::ui::InputField>();
    field.readOnly = true;
    // The id stays hidden until OnClickShowDeviceId has counted enough taps.
    output.setActive(false);
    self.output = field;
    self.outputObject = output;
    // OnClickShowDeviceId finds this label by the name "Text", so the two must stay the same.
    addLabel(output, "Text");
    addButton(state, "CloseButton", weak, &SettingState::OnClickCloseBtn);
    return self;
}

// ---- shown and hidden

// The bar is pushed here and popped whenever the screen hides, also when the sign-in button
// switches it away at once.
void SettingState::OnShow() {
    // barPushed_ keeps pushes and pops in pairs: a repeated show does not push twice, and OnHide
    // pops nothing that was not pushed here.
    if (auto* bar = CurrencyState::TryInstance(); bar && !barPushed_) {
        bar->ChangeState(kEmptyBar, true);
        barPushed_ = true;
    }
    refreshAccount();
    refreshSwitches();
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(kOpenClip);
    setActive(newVerNoti, HasNewerVersion());
    // The subscription is made once per showing; a second one would handle the same change twice.
    // If the bus does not exist yet, the flag stays false and the next show tries again.
    if (auto* bus = MessageManager::TryInstance(); bus && !subscribed_) {
        messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
        subscribed_ = true;
    }
}

void SettingState::OnHide() {
    if (auto* bar = CurrencyState::TryInstance(); bar && barPushed_) bar->ReturnToPreviousState();
    barPushed_ = false;
    // Dropping the subscription means a hidden screen no longer redraws on data changes; OnShow
    // reads the current state afresh instead.
    messages_.Clear();
    subscribed_ = false;
}

void SettingState::Handle(const Message& message) {
    // The language panel sends this type too, which is how the language code and the sign-in label
    // follow a new choice while the screen is open.
    if (message.type == ZubMessageType::OnDataChange) refreshAccount();
}

// Sign-in button, language code and the delete button.
void SettingState::refreshAccount() {
    const bool signedIn = AccountTransactionController::IsLoggedIn();
    if (auto* o = logBtn.get())
        if (auto* image = o->getComponent<engine::ui::Image>()) image->setSprite(signedIn ? logOutSprite : logInSprite);
    if (auto* label = logLabel.get()) label->setText(engine::Localization::get().text(signedIn ? kSignOutKey : kSignInKey));
    if (auto* label = textLanguage.get()) label->setText(LanguagePanel::GetCurrentLanguageCode());
    // Deleting is offered to a signed-in player; OnClickDeleteAcc checks the state again when
    // pressed.
    setActive(deleteAccBtn, signedIn);
}

void SettingState::refreshSwitches() {
    auto* audio = AudioController::TryInstance();
    // Without an audio controller there is no state to show, so icons and labels keep what they
    // had.
    if (!audio) return;
    // One helper draws all three switches, so an icon and its on/off text come from the same
    // value.
    auto show = [](const engine::Weak<engine::ui::Image>& icon, const engine::Weak<engine::ui::Text>& label, bool on,
                   const std::string& onSprite, const std::string& offSprite) {
        if (auto* i = icon.get()) i->setSprite(on ? onSprite : offSprite);
        if (auto* l = label.get()) l->setText(on ? "on" : "off");
    };
    show(musicIcon, musicLabel, audio->Music(), musicIconOn, musicIconOff);
    show(sfxIcon, sfxLabel, audio->SFX(), sfxIconOn, sfxIconOff);
    show(vibrationIcon, vibrationLabel, audio->Vibration(), vibrationIconOn, vibrationIconOff);
}

// ---- buttons

void SettingState::ChangeMusic() {
    // The new value is the opposite of what the controller holds, and the redraw reads it back
    // from there. The screen keeps no copy of its own that could drift; the other two switches
    // work the same way.
    if (auto* audio = AudioController::TryInstance()) audio->SetMusic(!audio->Music());
    refreshSwitches();
}

void SettingState::ChangeSfx() {
    if (auto* audio = AudioController::TryInstance()) audio->SetSFX(!audio->SFX());
    refreshSwitches();
}

void SettingState::ChangeVibration() {
    if (auto* audio = AudioController::TryInstance()) audio->SetVibration(!audio->Vibration());
    refreshSwitches();
}

void SettingState::OnClickLogBtn() {
    if (IsClosing()) return;
    SaveProgressPanel::Open(PanelLayer::Find().gameObject());
    // This skips the usual close and goes straight to state 0, which hides the screen; the bar
    // pushed in OnShow is popped in OnHide.
    if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(size_t{0});  // at once
}

void SettingState::OnClickLanguageBtn() { LanguagePanel::Open(PanelLayer::Find().gameObject()); }

void SettingState::OnClickRateBtn() {
    auto* firebase = FirebaseServiceController::TryInstance();
    // The good look needs both the service and its consent; with no service the plain panel opens.
    RatePanel::Open(PanelLayer::Find().gameObject(), firebase && firebase->ShouldShowGoodRate());
}

void SettingState::OnClickContactBtn() {
    auto* classify = PlayerClassifyController::Required("SettingState");
    // A missing classifier counts as level 0. That is a real class to FeedbackMailLink, which
    // leaves the class out only for negative values.
    engine::Links::get().open(FeedbackMailLink(classify ? classify->GetPlayerClassifyLevel() : 0));
}

void SettingState::OnClickVersionBtn() { engine::Links::get().open(links.StoreUrl()); }

void SettingState::OnClickGiftCode() { GiftCodePanel::Open(PanelLayer::Find().gameObject()); }

void SettingState::OnClickDeleteAcc() {
    if (!AccountTransactionController::IsLoggedIn()) return;  // the button shows only while signed in
    auto* firebase = FirebaseServiceController::TryInstance();
    if (firebase) firebase->LogDeleteAccount("Click");
    auto& dialog = PanelLayer::Find().gameObject().createChild("DeleteAccountPanel");
    // The dialog is assembled here: a question, a confirm controller holding the two outcomes, and
    // two buttons that report to it.
    addLabel(dialog, "Question", "Delete your account? Your progress here and in the cloud is lost for good.");
    auto& confirm = dialog.addComponent<ConfirmPanelController>();
    // The callbacks run later, when the player answers, so they look the service up again instead
    // of keeping the pointer from above. "Yes" is logged before the deletion is requested.
    confirm.onConfirm.push_back([] {
        if (auto* f = FirebaseServiceController::TryInstance()) {
            f->LogDeleteAccount("Yes");
            f->DeleteAccount();
        }
    });
    confirm.onCancel.push_back([] {
        if (auto* f = FirebaseServiceController::TryInstance()) f->LogDeleteAccount("No");
    });
    engine::Weak<ConfirmPanelController> weak(confirm);
    // Called with true or false, this returns the click handler for that answer. The handler keeps
    // its own weak handle, so a press after the dialog is gone does nothing.
    auto answer = [weak](bool yes) {
        return [weak, yes] {
            if (auto* c = weak.get()) yes ? c->OnClickConfirm() : c->OnClickCancel();
        };
    };
    dialog.createChild("YesButton").addComponent<engine::ui::Button>().addClickListener(answer(true));
    dialog.createChild("NoButton").addComponent<engine::ui::Button>().addClickListener(answer(false));
}

void SettingState::OnClickShowDeviceId() {
    // The tap that brings the count to kDeviceIdTaps is the first to pass, and later taps pass
    // too, as nothing here resets the count.
    if (++countClickVersion < kDeviceIdTaps) return;
    const auto& id = engine::Device::get().info().uniqueId;
    if (auto* field = output.get()) field->setText(id);
    if (auto* o = outputObject.get()) {
        o->setActive(true);
        // The id goes into both the read-only field and the plain label below it.
        if (auto* label = o->find("Text")) label->getComponent<engine::ui::Text>()->setText(id);
    }
}

}  // namespace game
