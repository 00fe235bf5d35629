#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

enum class ShareResult { Unknown, Shared, NotShared };
const char* shareResultName(ShareResult result);

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string link;
    std::string imagePath;  // empty: no attachment
};

// The native share sheet, recorded. The result (settable) comes back on the next frame.
class Share {
public:
    explicit Share(Engine& engine) : engine_(engine) {}
    static Share& get();
    void share(ShareRequest request, std::function<void(ShareResult)> onResult = {});
    const std::vector<ShareRequest>& shared() const { return shared_; }
    void setResult(ShareResult result) { result_ = result; }

private:
    Engine& engine_;
    std::vector<ShareRequest> shared_;
    ShareResult result_ = ShareResult::Shared;
};

}  // namespace engine
