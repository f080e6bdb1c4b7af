#include "platform/render/GraphicsQuality.hpp"

#include <algorithm>

namespace rs {

QualityLevel qualityLevel(GraphicsQuality q) {
    switch (q) {
        case GraphicsQuality::Low:
            // On software GL the shadow pass and its lookups cost a third of a frame, and
            // the rest of it goes by the pixels shaded.
            return {0, 0, 0.35f, 0.65f, true, true, true, 1};
        case GraphicsQuality::Medium:
            return {1024, 2, 0.6f, 0.85f, false, false, false, 2};
        case GraphicsQuality::High:
            break;
    }
    return {2048, 4, 1.0f, 1.0f, false, false, false, 2};
}

const char* qualityName(GraphicsQuality q) {
    switch (q) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::Medium:
            return "medium";
        case GraphicsQuality::High:
            break;
    }
    return "high";
}

QualityPicker::QualityPicker(float budgetMs) : budget_(budgetMs) {}

bool QualityPicker::feed(float frameMs) {
    if (done_) return true;
    if (skip_ > 0) {
        --skip_;
        return false;
    }
    // A frame with no usable time (a clock hiccup) is not evidence either way.
    if (!(frameMs >= 0) || frameMs > 1e5f) return false;
    times_.push_back(frameMs);
    if (int(times_.size()) < kSamples) return false;
    std::nth_element(times_.begin(), times_.begin() + kSamples / 2, times_.end());
    float median = times_[kSamples / 2];
    times_.clear();
    int level = static_cast<int>(quality_);
    bool fits = median <= budget_;
    if (!fits || quality_ == GraphicsQuality::High) {
        if (!fits && quality_ != GraphicsQuality::Low)
            quality_ = static_cast<GraphicsQuality>(level - 1);
        done_ = true;
        return true;
    }
    float factor = quality_ == GraphicsQuality::Low ? kMediumOverLow : kHighOverMedium;
    if (median * factor > budget_) {
        done_ = true;
        return true;
    }
    quality_ = static_cast<GraphicsQuality>(level + 1);
    skip_ = kSkip;
    return false;
}

}  // namespace rs
