#include "liveops/LiveOpsTestFactory.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

using Factory = std::function<std::string(engine::DateTime, engine::DateTime)>;

// One entry per live-op class that has a test configuration; each event adds its own.
std::map<std::type_index, Factory> Factories() {
    return {};
}

}  // namespace

std::string LiveOpsTestFactory::GetTestConfig(std::type_index liveOpsType, engine::DateTime startTime,
                                              engine::DateTime endTime) {
    const auto factories = Factories();
    auto found = factories.find(liveOpsType);
    if (found == factories.end())
        throw std::out_of_range("No test configuration for the live-op class " + ClassName(liveOpsType));
    return found->second(startTime, endTime);
}

std::string LiveOpsTestFactory::ClassName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}
