/*
 * Checks the text conversion and the window behind the consent screen. Arabic, Hebrew and Hindi
 * strings are rewritten before a UI text shows them, so the first tests pin the converters, with
 * expected strings in drawing order. The window tests then take a language code through
 * localisation and GDPRWindowController in one fixture and read back fonts, sizes, outlines and
 * texts. The remaining tests drive the controllers directly for fading, event systems, clicks and
 * logo layouts. Components live in an EngineHarness, and some change state only after its frames
 * are stepped.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/consent/ConsentPlatform.h"
#include "services/text/ArabicFixer.h"
#include "services/text/ArabicTable.h"
#include "services/EventSystem.h"
#include "services/consent/GDPRWindowController.h"
#include "services/consent/HeaderBlockController.h"
#include "services/consent/HindiBlockController.h"
#include "services/text/TextRtlConverter.h"
#include "services/text/UnicodeToKruti.h"
#include "services/consent/UserConsentLocalization.h"
#include "services/text/Utf8.h"
#include "services/text/hindiGlyph.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// Fix takes and returns UTF-8, so expectations are written as code points and encoded here. The
// escapes also keep the stored order readable, which an editor's right-to-left display would hide.
std::string u(const std::u32string& s) { return Utf8::Encode(s); }

// Fix returns the text in visual order, so the last letter comes first. Beh, yeh, teh (0628 064A
// 062A) become teh final, yeh medial, beh initial (FE96 FEF4 FE91). Words change places in the
// same way.
TEST(ArabicFixer, ShapesLettersByTheirJoiningPosition) {
    struct Case {
        std::u32string in, out;
    };
    for (const auto& c : std::vector<Case>{
             {U"\u0628", U"\uFE8F"},                                // beh alone: isolated
             {U"\u0628\u064A\u062A", U"\uFE96\uFEF4\uFE91"},        // beh initial, yeh medial, teh final
             {U"\u062F\u0627\u0631", U"\uFEAD\uFE8D\uFEA9"},        // dal, alef, reh: none joins forward
             {U"\u0645\u0646 \u0628", U"\uFE8F \uFEE6\uFEE3"},      // a space ends a word
             {U"\u0628\u0640\u0628", U"\uFE90\u0640\uFE91"},        // tatweel joins both sides
         }) {
        EXPECT_EQ(ArabicFixer::Fix(u(c.in), false, false), u(c.out)) << u(c.in);
    }
}

// Lam and a following alef collapse into one code point, so the output is shorter than the input:
// seen, lam, alef, meem are four letters and come out as three glyphs. The ligature has its own
// joining forms, FEFB when isolated and FEFC after a letter that joins forward.
TEST(ArabicFixer, LamAlefBecomesOneLigature) {
    struct Case {
        std::u32string in, out;
    };
    for (const auto& c : std::vector<Case>{
             {U"\u0644\u0627", U"\uFEFB"},
             {U"\u0644\u0622", U"\uFEF5"},
             {U"\u0644\u0623", U"\uFEF7"},
             {U"\u0644\u0625", U"\uFEF9"},
             // seen initial, lam-alef final after a joining letter, meem isolated after the alef
             {U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
         }) {
        EXPECT_EQ(ArabicFixer::Fix(u(c.in), false, false), u(c.out)) << u(c.in);
    }
}

// The second argument keeps the marks. Either way a mark must not break the joining of the letters
// around it: beh stays initial (FE91) although a fatha stands between it and yeh. In the reversed
// output the mark still follows its own letter, as a combining mark has to.
TEST(ArabicFixer, TashkeelIsRemovedOrKeptAfterItsLetter) {
    std::string word = u(U"\u0628\u064E\u064A\u062A");  // fatha on the beh
    EXPECT_EQ(ArabicFixer::Fix(word, false, false), u(U"\uFE96\uFEF4\uFE91"));
    EXPECT_EQ(ArabicFixer::Fix(word, true, false), u(U"\uFE96\uFEF4\uFE91\u064E"));
    // A mark on an alef absorbed into a lam-alef stays with the ligature.
    EXPECT_EQ(ArabicFixer::Fix(u(U"\u0644\u0627\u064B"), true, false), u(U"\uFEFB\u064B"));
}

// Reversal works on runs, not on single characters: the Arabic word moves to the end while "Quenro
// Games" and the digits still read left to right. The third argument swaps Western digits for
// Arabic-Indic ones and leaves their order alone, so 2024 becomes 0662 0660 0662 0664.
TEST(ArabicFixer, LatinRunsAndDigitsKeepTheirOrder) {
    std::string text = u(U"\u0645\u0631\u062D\u0628\u0627 Quenro Games 2024");
    EXPECT_EQ(ArabicFixer::Fix(text, false, false), "Quenro Games 2024 " + u(U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"));
    EXPECT_EQ(ArabicFixer::Fix(text, false, true),
              "Quenro Games " + u(U"\u0662\u0660\u0662\u0664 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"));
    // The one-argument form hides diacritics and uses Arabic-Indic digits.
    EXPECT_EQ(ArabicFixer::Fix(u(U"\u0628\u064E 7")), u(U"\u0667 \uFE8F"));
}

// Reversing alone would put the closing bracket first, so each bracket is also replaced by its
// partner and the pair still encloses its word. Lines are reversed one at a time and stay in their
// order, and a CRLF comes out as a single LF.
TEST(ArabicFixer, PairedBracketsAreSwappedAndLinesShapedApart) {
    EXPECT_EQ(ArabicFixer::Fix(u(U"(\u0628\u064A\u062A)"), false, false), u(U"(\uFE96\uFEF4\uFE91)"));
    EXPECT_EQ(ArabicFixer::Fix(u(U"[\u0628] <\u0628>"), false, false), u(U"<\uFE8F> [\uFE8F]"));
    EXPECT_EQ(ArabicFixer::Fix(u(U"\u0628\u064A\u062A\r\n\u062F\u0627\u0631"), false, false),
              u(U"\uFE96\uFEF4\uFE91\n\uFEAD\uFE8D\uFEA9"));
    EXPECT_EQ(ArabicFixer::Fix("", false, false), "");
    EXPECT_EQ(ArabicFixer::Fix("\n", false, false), "\n");
}

// FEC4 is the last of the four forms of tah (0637), and FEC5 already belongs to the next letter,
// so the pair checks the upper edge of the range. Isolated answers 0 for a character that has no
// Arabic forms.
TEST(ArabicTable, KnowsEachLettersForms) {
    for (const auto& m : ArabicTable::Mappings()) EXPECT_TRUE(ArabicTable::IsFormOf(m.to, m.from));
    EXPECT_TRUE(ArabicTable::IsFormOf(0xFEC4, 0x0637));
    EXPECT_FALSE(ArabicTable::IsFormOf(0xFEC5, 0x0637));
    EXPECT_EQ(ArabicTable::Isolated(U'a'), 0u);
}

// Hebrew letters take two bytes each in UTF-8, so reversing bytes would split them into invalid
// sequences. Unlike ArabicFixer, this reverses the Latin run too: abc becomes cba.
TEST(TextRtlConverter, SwitchRTLReversesCharactersNotBytes) {
    EXPECT_EQ(TextRtlConverter::SwitchRTL("שלום abc"), "cba םולש");
    EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
}

// A lead byte without its continuation costs one replacement character and must not swallow what
// follows: after E0 the bytes 41 and 42 still decode as A and B. The round trip covers a
// three-byte and a four-byte character.
TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(Utf8::Decode("\xE0\x41\x42"), U"\uFFFDAB");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("ह😀")), "ह😀");
}

// The legacy font draws Devanagari from ordinary character codes in visual order, so signs move as
// well as change. In the first row ka plus short i gives "fd", where f is the sign and d the
// letter. A reph (Z) is spoken before its consonant but written behind it.
TEST(UnicodeToKruti, ConvertsWordsToTheLegacyFontCodes) {
    struct Case {
        std::string in, out;
    };
    for (const auto& c : std::vector<Case>{
             {"कि", "fd"},                // short i before its consonant
             {"स्थिति", "fLFkfr"},        // ... and before a whole cluster
             {"हिंदी", "fganh"},
             {"धर्म", "/keZ"},            // reph behind the consonant
             {"सूर्य", "lw;Z"},
             {"शर्तें", "'krsaZ"},        // ... and behind its signs
             {"र्", "j~"},                // no consonant after: not a reph
             {"र्क र्ग", "dZ xZ"},        // a reph at the very start, and a second one
             {"'क' 'ख'", "^d* ^[k*"},     // quotes alternate
             {"\"क\" \"ख\"", "ßdÞ ß[kÞ"},
             {"ज़", "t+"},                 // precomposed nukta letter
             {"ड़ि", "fM+"},
             {"१२३", "ƒ„…"},
             {"प्रकाश।", "çdk'kA"},
             {"क्षमा", "{kek"},
             {"ि", "f"},
         }) {
        EXPECT_EQ(UnicodeToKruti::Convert(c.in), c.out) << c.in;
    }
}

TEST(UnicodeToKruti, EveryPairIsComplete) {
    EXPECT_GE(UnicodeToKruti::Pairs().size(), 150u);
    for (const auto& [from, to] : UnicodeToKruti::Pairs()) {
        // The assertions stop the test before a std::string is built from a null pointer, which is
        // undefined. The right side may be an empty string, but the left side may not.
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_NE(std::string(from), "");
    }
}

// A window set up the way the consent manager does for a phone language.
struct Window {
    // Members are built in declaration order, so the engine is running before the localisation
    // loads and before the constructor body adds the window. The pointer w refers to a component
    // in this engine and must not be used once h is gone.
    EngineHarness h;
    UserConsentLocalization loc = UserConsentLocalization::Load();
    GDPRWindowController* w = nullptr;

    Window(const std::string& iso, const std::string& company) {
        // The platform object is shared by the whole process, so the answer is set before the
        // controller exists and whatever it asks during set-up finds None.
        platform::ConsentPlatform::get().setPrivacyWindowAnswer({platform::PrivacyWindowAnswer::Kind::None, 0});
        // The language must be chosen before the argument lists below are built, because the
        // getters return strings and flags for the current language.
        loc.SetLanguage(iso);
        w = &h.engine().createObject("GDPRWindow").addComponent<GDPRWindowController>();
        w->Initialize([](bool) {},
                      {loc.GetGDPRHeaderLocalized(), loc.GetGDPRDescriptionLocalized(company),
                       loc.GetGDPRTermsButtonTextLocalized(), loc.GetGDPRPrivacyButtonTextLocalized(), loc.GetAcceptText(),
                       "https://t", "https://p"},
                      {loc.GetIsHindi(), loc.IsOverflowRequired(), loc.GetIsThai(), loc.GetIsArabic(), company, "", ""});
    }
};

// The region is dropped here, so "th-th" is stored as "th". Thai replaces the font on all five
// texts and needs no horizontal overflow for the description.
TEST(GDPRWindowScripts, AThaiPhoneGetsTheThaiFontSizesAndOutlines) {
    Window t("th-th", "Quenro Games");
    auto& w = *t.w;
    EXPECT_EQ(t.loc.currentLanguage, "th");
    for (auto* text : {w.headerText, w.descriptionText, w.termsButtonText, w.privacyButtonText, w.acceptButtonText}) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_EQ(text->font, w.thaiFont);
    }
    // Header and accept button are checked by their best-fit maximum, the other texts by a fixed
    // font size. A language without its own sizes leaves the maximum at 0, as the English test
    // shows.
    EXPECT_EQ(w.headerText->bestFitMax, 80);
    EXPECT_EQ(w.descriptionText->fontSize, 60);
    EXPECT_EQ(w.termsButtonText->fontSize, 80);
    EXPECT_EQ(w.privacyButtonText->fontSize, 80);
    EXPECT_EQ(w.acceptButtonText->bestFitMax, 80);
    for (auto* text : {w.termsButtonText, w.privacyButtonText}) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_TRUE(text->outline.enabled);
        EXPECT_FLOAT_EQ(text->outline.distanceX, 0.3f);
        EXPECT_FLOAT_EQ(text->outline.distanceY, -0.3f);
        EXPECT_EQ(text->outline.color, (engine::Color{27 / 255.f, 81 / 255.f, 232 / 255.f, 128 / 255.f}));
    }
    // The accept button is checked apart from the two link buttons because its outline is wider
    // and fully opaque; theirs has an alpha of 128/255, about one half.
    EXPECT_FLOAT_EQ(w.acceptButtonText->outline.distanceX, 1.f);
    EXPECT_FLOAT_EQ(w.acceptButtonText->outline.distanceY, -1.f);
    EXPECT_EQ(w.acceptButtonText->outline.color, (engine::Color{56 / 255.f, 165 / 255.f, 36 / 255.f, 1.f}));
    EXPECT_FALSE(w.descriptionText->horizontalOverflow);
    EXPECT_TRUE(w.descriptionText->text().find("Quenro Games") != std::string::npos);
}

TEST(GDPRWindowScripts, AnEnglishPhoneKeepsTheDefaultFontAndNoOutlines) {
    Window t("en-gb", "Quenro Games");
    auto& w = *t.w;
    for (auto* text : {w.headerText, w.descriptionText, w.termsButtonText, w.privacyButtonText, w.acceptButtonText}) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_EQ(text->font, w.defaultFont);
    }
    EXPECT_FALSE(w.acceptButtonText->outline.enabled);
    EXPECT_EQ(w.headerText->bestFitMax, 0);
    EXPECT_EQ(w.descriptionText->text(),
              "By using this app you accept the Terms of Use and the Privacy Policy of Quenro Games.");
    EXPECT_FALSE(w.hindiBlockController->gameObject().activeSelf());
}

// Hebrew keeps its region, and "iw-il" is stored as "iw-IL". The description arrives already
// broken into lines and reversed, with the company name left readable from left to right; the
// header and buttons hold plainly reversed text.
TEST(GDPRWindowScripts, AHebrewPhoneGetsTheBuiltInDescriptionAndReversedButtons) {
    Window t("iw-il", "Acme Play");
    auto& w = *t.w;
    EXPECT_EQ(t.loc.currentLanguage, "iw-IL");
    EXPECT_EQ(w.descriptionText->text(),
              "ינא ,וז היצקילפאב שומיש ידי לע\nשומישה יאנתל יתמכסה תא עיבמ\nרשאמו Acme Play לש\n.תויטרפה תוינידמ תא יתארקש");
    EXPECT_EQ(w.headerText->text(), TextRtlConverter::SwitchRTL("הפרטיות שלך"));
    EXPECT_EQ(w.acceptButtonText->text(), "רושיא");
    EXPECT_EQ(w.termsButtonText->text(), "שומיש יאנת");
    EXPECT_TRUE(w.descriptionText->horizontalOverflow);
    EXPECT_FALSE(w.acceptButtonText->outline.enabled);
}

// The length of the company name picks the layout: "Quenro Game" has 11 characters and gets the
// short block, "Quenro Games" has 12 and gets the long one. The block takes the place of the
// normal description, which is hidden.
TEST(GDPRWindowScripts, AHindiPhoneShowsTheHindiBlockByNameLength) {
    struct Case {
        std::string company;
        bool shortBlock;
    };
    for (const auto& c : std::vector<Case>{{"Quenro Game", true}, {"Quenro Games", false}}) {
        SCOPED_TRACE(c.company);
        Window t("hi-in", c.company);
        auto& w = *t.w;
        auto& block = *w.hindiBlockController;
        EXPECT_TRUE(t.h.log().contains("TADAA!"));
        EXPECT_TRUE(block.gameObject().activeSelf());
        EXPECT_EQ(block.shortCompanyNameBlock->activeSelf(), c.shortBlock) << c.company;
        EXPECT_EQ(block.longCompanyNameBlock->activeSelf(), !c.shortBlock) << c.company;
        auto* shown = c.shortBlock ? block.shortCompanyNameTextView : block.longCompanyNameTextView;
        EXPECT_EQ(shown->text(), c.company);
        EXPECT_FALSE(w.descriptionText->gameObject().activeSelf());
        // The header is compared with the converter's own result, while the next line spells out
        // the converted text, so a converter that returned its input unchanged would still be
        // caught.
        EXPECT_EQ(w.headerText->text(), UnicodeToKruti::Convert("आपकी गोपनीयता"));
        EXPECT_EQ(w.acceptButtonText->text(), "Lohdkj djsa");
        for (auto* text : {w.headerText, w.termsButtonText, w.privacyButtonText, w.acceptButtonText}) {
            SCOPED_TRACE(text->gameObject().name());
            EXPECT_EQ(text->font, w.hindiFontChankaya);
        }
        EXPECT_TRUE(w.termsButtonText->outline.enabled);
    }
}

TEST(GDPRWindowScripts, AnArabicPhoneGetsShapedReversedLines) {
    Window t("ar-eg", "Quenro Games");
    auto& w = *t.w;
    EXPECT_EQ(t.loc.currentLanguage, "ar");
    EXPECT_EQ(w.acceptButtonText->text(), ArabicFixer::Fix("موافق"));
    EXPECT_TRUE(w.descriptionText->horizontalOverflow);
    EXPECT_TRUE(w.acceptButtonText->outline.enabled);
    const auto& d = w.descriptionText->text();
    EXPECT_NE(d.find("Quenro Games"), std::string::npos);
    // A break follows the last line too, because ArabicDescription ends each line it writes with
    // one.
    EXPECT_EQ(d.back(), '\n');
    // Breaks around the company name and before the tah of the terms.
    EXPECT_GE(std::count(d.begin(), d.end(), '\n'), 4);
}

// The results fit this order of work: shape and reverse the whole text, cut it into lines at the
// breaks, then write the lines last to first, each followed by a newline. The last step lets the
// sentence start on the top line again.
TEST(UserConsentLocalization, ArabicDescriptionBreaksAroundTheNameSafely) {
    // The name first in the text: no break before index 0, no crash.
    EXPECT_EQ(UserConsentLocalization::ArabicDescription("<companyname>", "Q"), "Q\n");
    // A long name gets a break after it; lines come out in reverse order.
    auto name = std::string("Quenro Gamesx");
    auto out = UserConsentLocalization::ArabicDescription(u(U"\u0628 ") + "<companyname>", name);
    EXPECT_EQ(out, u(U" \uFE8F") + "\nQuenro Gamesx\n");
    // A break one before the name's first letter, and one after its last.
    out = UserConsentLocalization::ArabicDescription("<companyname> " + u(U"\u0628"), name);
    // Shaped, the text is beh, a space and the name. The first break falls before the space, which
    // therefore opens the name's line; the second falls at the very end and leaves an empty line,
    // which is written first.
    EXPECT_EQ(out, "\n Quenro Gamesx\n" + u(U"\uFE8F") + "\n");
    // A short name gets no break after it.
    out = UserConsentLocalization::ArabicDescription("<companyname> " + u(U"\u0628"), "Quenro");
    EXPECT_EQ(out, " Quenro\n" + u(U"\uFE8F") + "\n");
    // The break before the tah is found in its shaped form.
    out = UserConsentLocalization::ArabicDescription(u(U"\u0634\u0631\u0648\u0637 \u0628"), "");
    // Waw does not join forward, so tah appears in its isolated form FEC1. The break again falls
    // one character earlier, and the space moves to the line of the tah.
    EXPECT_EQ(out, u(U" \uFEC1\uFEED\uFEAE\uFEB7") + "\n" + u(U"\uFE8F") + "\n");
    EXPECT_EQ(UserConsentLocalization::ArabicDescription("", ""), "\n");
}

// One controller is set up three times in a row, so each Setup has to undo what the one before it
// showed. The company alone gets the big logo; with a second logo name the small layout replaces
// it.
TEST(HeaderBlockController, ShowsTheLogosItIsGiven) {
    EngineHarness h;
    auto& header = h.engine().createObject("Header").addComponent<HeaderBlockController>();
    header.Setup("company", "");
    EXPECT_TRUE(header._bigCompanyLogo->activeSelf());
    EXPECT_FALSE(header._smallCompanyLogo->activeSelf());
    header.Setup("company", "shark");
    EXPECT_FALSE(header._bigCompanyLogo->activeSelf());
    for (auto* o : {header._smallCompanyLogo, header._smallLogoExtraSpace, header._smallLogoTopImage}) {
        SCOPED_TRACE(o->name());
        EXPECT_TRUE(o->activeSelf());
    }
    // Without a company the header is hidden even though a second logo is named, and the small
    // logo left on by the previous call is switched off as well.
    header.Setup("", "shark");
    EXPECT_FALSE(header._headerContainer->activeSelf());
    EXPECT_FALSE(header._smallCompanyLogo->activeSelf());
}

// The glyph component finds the Text on its own object, so nothing assigns hindiText here. The
// conversion happens on start, which needs one frame.
TEST(hindiGlyph, ConvertsItsTextWhenItStarts) {
    EngineHarness h;
    auto& o = h.engine().createObject("Glyph");
    auto& text = o.addComponent<engine::ui::Text>("कि");
    auto& glyph = o.addComponent<hindiGlyph>();
    h.step();
    EXPECT_EQ(glyph.hindiText, &text);
    EXPECT_EQ(text.text(), "fd");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(GDPRWindowController, TurnsOpaqueFourFramesAfterEachSetUp) {
    EngineHarness h;
    platform::ConsentPlatform::get().setPrivacyWindowAnswer({platform::PrivacyWindowAnswer::Kind::None, 0});
    auto& w = h.engine().createObject("W").addComponent<GDPRWindowController>();
    w.Initialize([](bool) {}, {});
    int frames = 0;
    // The limit of ten frames ends the loop if the window never turns opaque; the assertions below
    // then fail instead of the test hanging.
    while (w.alpha() < 1 && frames < 10) {
        h.step();
        ++frames;
    }
    EXPECT_EQ(w.alpha(), 1.f);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 5);
    // A second set-up hides the window again and fades it in anew.
    w.Initialize([](bool) {}, {});
    EXPECT_EQ(w.alpha(), 0.f);
    // The result of runUntil is not looked at, so the next line is what catches a time-out.
    h.runUntil([&] { return w.alpha() == 1.f; }, 1.0);
    EXPECT_EQ(w.alpha(), 1.f);
}

// The first window finds no enabled event system and switches its own on. It stays alive while the
// second is set up, which therefore leaves its own event system and input module off.
TEST(GDPRWindowController, UsesItsOwnEventSystemOnlyWhenNoOtherIsEnabled) {
    EngineHarness h;
    platform::ConsentPlatform::get().setPrivacyWindowAnswer({platform::PrivacyWindowAnswer::Kind::None, 0});
    auto& first = h.engine().createObject("W1").addComponent<GDPRWindowController>();
    first.Initialize([](bool) {}, {});
    EXPECT_TRUE(first.eventSystem->enabled());
    EXPECT_TRUE(first.eventSystem->standaloneInputModuleEnabled);
    auto& second = h.engine().createObject("W2").addComponent<GDPRWindowController>();
    second.Initialize([](bool) {}, {});
    EXPECT_FALSE(second.eventSystem->enabled());
    EXPECT_FALSE(second.eventSystem->standaloneInputModuleEnabled);
#ifndef NDEBUG
    EXPECT_FALSE(first.isoIosText->gameObject().activeSelf());
#endif
}

TEST(GDPRWindowController, ButtonsOpenTheLinksAndAccept) {
    EngineHarness h;
    platform::ConsentPlatform::get().setPrivacyWindowAnswer({platform::PrivacyWindowAnswer::Kind::None, 0});
    auto& w = h.engine().createObject("W").addComponent<GDPRWindowController>();
    int calls = 0, extra = 0;
    // An acceptance adds 1 and a refusal 100, so a total of 1 proves one acceptance and no
    // refusal. The terms label holds a line break and extra spaces to show that whitespace is
    // collapsed and trimmed: it becomes "t x".
    w.Initialize([&](bool accepted) { calls += accepted ? 1 : 100; }, {"h", "d", "t\n  x ", "p", "a", "https://t", "https://p"});
    w.AddOnClickListener([&] { ++extra; });
    EXPECT_EQ(w.termsButtonText->text(), "t x");
    EXPECT_TRUE(w.termsButton->clickNow());
    EXPECT_TRUE(w.privacyButton->clickNow());
    EXPECT_TRUE(w.acceptButton->clickNow());
    // The second click still reaches the button and the added listener, hence extra is 2, but the
    // consent callback must not run again.
    EXPECT_TRUE(w.acceptButton->clickNow());
    EXPECT_EQ(engine::Links::get().opened(), (std::vector<std::string>{"https://t", "https://p"}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(extra, 2);
}

}  // namespace
}  // namespace game
