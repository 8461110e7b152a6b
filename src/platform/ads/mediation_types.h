#pragma once

#include <map>
#include <string>

namespace dt::ads {

// The records the mediation SDK hands to its event handlers.

// The reward a rewarded-video placement grants.
struct Placement {
    std::string rewardName;
    int rewardAmount = 0;
};

struct ErrorInfo {
    int code = 0;
    std::string description;
};

// An offerwall credit report, read under "credits" and "totalCredits".
using CreditReport = std::map<std::string, std::string>;

struct ImpressionData {
    std::string adUnit;
    std::string adNetwork;
    double revenue = 0.0;

    // The record's text form and its all-data string, as the SDK prints them.
    std::string toString() const;
    std::string allData() const;
};

// Where the mediation SDK puts a banner, and how big it is.
enum class BannerSize { Standard };
enum class BannerPlacement { Top, Bottom };

} // namespace dt::ads
