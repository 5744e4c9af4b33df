/*
 * Static calls that forward to whichever Runtime is current at that moment. Commands go through
 * running(), which warns with the call's name and yields null, so without a runtime they do
 * nothing; the two queries ask currentOrNull() directly and quietly answer false or 60.
 */
#include "engine/runtime/application.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {

Runtime* running(const char* what) {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) log::warn(std::string("Application::") + what + ": no runtime is running");
  return rt;
}

}  // namespace

void Application::injectPause(bool paused) {
  if (Runtime* rt = running("injectPause")) {
    rt->injectAppEvent(paused ? Runtime::AppEvent::Pause : Runtime::AppEvent::Resume);
  }
}

void Application::injectFocus(bool focused) {
  if (Runtime* rt = running("injectFocus")) {
    rt->injectAppEvent(focused ? Runtime::AppEvent::Focus : Runtime::AppEvent::Blur);
  }
}

// Only records the request; the caller's code and the rest of the frame still run.
void Application::quit(int code) {
  if (Runtime* rt = running("quit")) rt->requestQuit(code);
}

bool Application::isQuitting() {
  Runtime* rt = Runtime::currentOrNull();
  return rt && (rt->quitRequested() || rt->finished());
}

int Application::targetFrameRate() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->targetFrameRate() : 60;
}

void Application::setTargetFrameRate(int fps) {
  if (Runtime* rt = running("setTargetFrameRate")) rt->setTargetFrameRate(fps);
}

}  // namespace engine
