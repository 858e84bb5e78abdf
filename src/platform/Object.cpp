#include "platform/Object.h"

#include <atomic>

namespace eq {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object(std::string name)
    : instanceId_(g_nextInstanceId.fetch_add(1)),
      name_(std::move(name)),
      life_(std::make_shared<const int>(0)) {}

Object::~Object() = default;

void Object::TakeNewInstanceId() {
    instanceId_ = g_nextInstanceId.fetch_add(1);
}

}  // namespace eq
