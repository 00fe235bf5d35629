/*
 * Shows a running sale on the icon and takes it down when the time is over. Enabling starts one
 * routine that reads the time left from VipMemberData once a frame and ends at zero or without
 * that data, so a sale that begins later shows at the next enable.
 */
#include "live/VipIcon.h"

#include "data/CountDownText.h"
#include "data/tables/VipMemberData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "live/PackController.h"

namespace game {

void VipIcon::onEnable() {
    if (auto* tag = tagVipIcon.get()) tag->setActive(true);
    startRoutine(countDown());
}

engine::Routine VipIcon::countDown() {
    while (true) {
        auto* sale = VipMemberData::TryInstance();
        const double left = sale ? sale->timeCountDown : 0;
        auto* label = textCountDownVip.get();
        if (left <= 0) {
            if (auto* tag = tagVipIcon.get()) tag->setActive(false);
            if (label && label->gameObject().parent()) label->gameObject().parent()->setActive(false);
            co_return;
        }
        if (label) {
            if (auto* frame = label->gameObject().parent()) frame->setActive(true);
            label->setText(CountDownText(left, CountDownFormat::Clock));
        }
        co_await engine::nextFrame();
    }
}

}  // namespace game
