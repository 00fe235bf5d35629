/*
 * Holds the play back while two or more popups are queued; with no queue it goes ahead.
 */
#include "screens/lobby/OpenPlayPanel.h"

#include "screens/lobby/QueuePopupController.h"

namespace game {

bool OpenPlayPanel::OnClickPlay() {
    auto* queue = QueuePopupController::TryInstance();
    if (queue && queue->Count() > 1) return false;
    if (!lobbyPlay) return false;
    lobbyPlay();
    return true;
}

}  // namespace game
