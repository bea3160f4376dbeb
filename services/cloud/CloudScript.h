#pragma once
// How a test decides the outcome of a client's calls (the test double implements it; the
// embedded cloud has none and every call proceeds).
#include <memory>
#include <string>

#include "services/cloud/CloudDispatcher.h"
#include "services/cloud/CloudTypes.h"

namespace services {

struct CloudDecision {
    enum class Kind { Proceed, Fail, Cancel };
    Kind kind = Kind::Proceed;
    std::string text;                 // the failure's text
    int delayFrames = 0;
    std::shared_ptr<CloudGate> gate;  // held until opened
};

class CloudScript {
public:
    virtual ~CloudScript() = default;
    // Called once per call, at the call (so it may record it). `path` is empty for auth.
    virtual CloudDecision Decide(int client, CloudOp op, const std::string& path, const std::string& detail) = 0;
    virtual DependencyStatus Dependency() const = 0;
};

}  // namespace services
