#pragma once
// A GoogleTest program whose tests need Qt's application object (a QGuiApplication for
// documents and images, a QApplication for widgets): it lives from before the first test to
// after the last. Register it once a program:
//   const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
//       new tess::testing::QtAppEnvironment<QGuiApplication>("name_test"));
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace tess::testing {

template <class Application>
class QtAppEnvironment : public ::testing::Environment {
 public:
  // `name`: the program's name, as its command line would give it.
  explicit QtAppEnvironment(std::string name) : name_(std::move(name)) {}
  QtAppEnvironment(const QtAppEnvironment&) = delete;  // argv_ points into name_
  QtAppEnvironment& operator=(const QtAppEnvironment&) = delete;
  void SetUp() override { app_ = std::make_unique<Application>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  // Qt keeps references to these for the application's whole life.
  std::string name_;
  int argc_ = 1;
  char* argv_[2] = {name_.data(), nullptr};
  std::unique_ptr<Application> app_;
};

}  // namespace tess::testing
