#pragma once
// The optional store layer (achievements, overlay callbacks). The game asks present() before
// anything else; when the store is absent every call is a harmless no-op.
#include <memory>
#include <string_view>

namespace eng {

class Store {
 public:
  virtual ~Store() = default;
  virtual bool present() const = 0;
  // Delivers pending store callbacks; the game calls it once per frame.
  virtual void pump() = 0;
  // Returns false when the store did not take the achievement (absent, unknown id).
  virtual bool set_achievement(std::string_view id) = 0;
  virtual void shutdown() = 0;
};

// A store that is not there: this build ships without any store SDK.
class NullStore final : public Store {
 public:
  bool present() const override { return false; }
  void pump() override {}
  bool set_achievement(std::string_view) override { return false; }
  void shutdown() override {}
};

// The process-wide store the game talks to.
Store& store();

}  // namespace eng
