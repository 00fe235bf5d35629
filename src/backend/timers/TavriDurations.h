#pragma once

namespace backend {

// The client's lifecycle calls over every duration timer, in their fixed orders.
class TavriDurations {
public:
    static void LoadAll();
    static void PauseAll(bool paused);
    static void QuitAll();
    static void MarkApplicationPause();  // before a full-screen ad
    static void OnApplicationResume();   // after it
};

}  // namespace backend
