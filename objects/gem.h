#pragma once
// Bonus things carried and tossed like ZOKs but without a fuse: the gem pays $7 in the pipe of its
// colour and vanishes after 14 s; the key pays nothing but opens the cages of its colour. Both
// sparkle, take their colour's palette, and vanish with a buzz in a wrong pipe.
#include "objects/carry.h"

class sparkly_carry : public par_carry {
 public:
  int timer_sparkle = 3;

  void on_create() override;
  void on_step() override;
  void event_explode() override;

 protected:
  virtual const char* palette_name() const = 0;

 private:
  bool palette_set_ = false;
};

class gem : public sparkly_carry {
 public:
  void on_create() override;
  void event_enter_pipe() override;

 protected:
  const char* palette_name() const override { return "pal_gem"; }
};

class key : public sparkly_carry {
 public:
  void on_create() override;
  void event_enter_pipe() override;

 protected:
  const char* palette_name() const override { return "pal_key"; }
};

// The coin sound and a ring of seven sparkles at the pipe of `col` (the last one of that colour).
void pipe_pay_show(int col);
// Out of the room below, past any pipe: nothing can deliver it any more.
bool carry_left_room(const par_carry& thing);
