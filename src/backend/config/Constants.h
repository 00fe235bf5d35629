#pragma once
#include <string>

namespace backend {

// Tuning values of the client that a login response may raise. One set lives in the client.
class Constants {
public:
    static constexpr int kDefaultLogBatchSize = 10;
    static constexpr int kDefaultDelayTimeSendScore = 20;
    static constexpr int kDefaultDelaySendTimePlay = 0;
    static constexpr const char* EventFolder = "EventData";
    static constexpr const char* LoginFolder = "LoginData";
    static constexpr const char* SdkVersion = "1.2.4.9";

    int LogBatchSize() const { return logBatchSize_; }
    int DelayTimeSendScore() const { return delayTimeSendScore_; }
    int DelaySendTimePlay() const { return delaySendTimePlay_; }
    // 0 or less stores the default page size.
    void SetLogBatchSize(int value);
    void SetDelayTimeSendScore(int value) { delayTimeSendScore_ = value; }
    void SetDelaySendTimePlay(int value) { delaySendTimePlay_ = value; }

private:
    int logBatchSize_ = kDefaultLogBatchSize;
    int delayTimeSendScore_ = kDefaultDelayTimeSendScore;
    int delaySendTimePlay_ = kDefaultDelaySendTimePlay;
};

}  // namespace backend
