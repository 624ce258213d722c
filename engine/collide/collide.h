#pragma once
// Overlap queries by kind. A query against a kind also finds its sub-kinds; the calling instance
// (or `notme`) never counts; destroyed and deactivated instances are never found. Where one
// instance is returned it is the first in instance order (creation order) among those that hit.
//
// Masks: an instance collides with its mask_index sprite if set, else its sprite; none means it
// collides with nothing. Unrotated box masks overlap by their boxes (open edges); anything
// precise or rotated is tested per world pixel, a pixel belonging to a mask when its centre does.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/kind.h"

namespace eng {

// ---- the caller's mask placed with its origin at (x, y)
bool place_meeting(const Instance& self, double x, double y, KindId kind);
bool place_meeting(const Instance& self, double x, double y, const Instance& other);
Instance* instance_place(const Instance& self, double x, double y, KindId kind);
// Every instance hit, in instance order, or nearest first: by the distance from (x, y) to each
// instance's origin, instance order breaking ties.
std::vector<Instance*> instance_place_list(const Instance& self, double x, double y, KindId kind,
                                           bool nearest_first);
// The same into `out` (emptied first), for callers that ask every frame and keep the storage.
void instance_place_list(const Instance& self, double x, double y, KindId kind, bool nearest_first,
                         std::vector<Instance*>& out);

// ---- a point against the masks as they are
bool position_meeting(double x, double y, KindId kind);
Instance* instance_position(double x, double y, KindId kind);
// With `precise` false only the bounding boxes count.
Instance* collision_point(double x, double y, KindId kind, bool precise, const Instance* notme);

// ---- shapes. A rectangle covers x1..x2 and y1..y2 inclusive, like pixel coordinates: the world
// pixels whose centres lie in [x1, x2 + 1) x [y1, y2 + 1). Corners may come in any order.
Instance* collision_rectangle(double x1, double y1, double x2, double y2, KindId kind, bool precise,
                              const Instance* notme);
// In instance order, or nearest first by distance from the rectangle's centre.
std::vector<Instance*> collision_rectangle_list(double x1, double y1, double x2, double y2, KindId kind,
                                                bool precise, const Instance* notme, bool nearest_first);
Instance* collision_line(double x1, double y1, double x2, double y2, KindId kind, bool precise,
                         const Instance* notme);
Instance* collision_circle(double x, double y, double radius, KindId kind, bool precise,
                           const Instance* notme);

// ---- the bounding box of the mask where the instance stands, as inclusive whole pixels.
// An instance without a mask answers with the pixel of its origin.
int bbox_left(const Instance& inst);
int bbox_right(const Instance& inst);
int bbox_top(const Instance& inst);
int bbox_bottom(const Instance& inst);

// ---- the same against a C++ kind: place_meeting<solid>(self, x, y)
template <class T>
bool place_meeting(const Instance& self, double x, double y) {
  return place_meeting(self, x, y, kind_id<T>());
}
template <class T>
T* instance_place(const Instance& self, double x, double y) {
  return static_cast<T*>(instance_place(self, x, y, kind_id<T>()));
}
template <class T>
std::vector<Instance*> instance_place_list(const Instance& self, double x, double y, bool nearest_first) {
  return instance_place_list(self, x, y, kind_id<T>(), nearest_first);
}
template <class T>
bool position_meeting(double x, double y) {
  return position_meeting(x, y, kind_id<T>());
}
template <class T>
T* instance_position(double x, double y) {
  return static_cast<T*>(instance_position(x, y, kind_id<T>()));
}
template <class T>
T* collision_point(double x, double y, bool precise, const Instance* notme) {
  return static_cast<T*>(collision_point(x, y, kind_id<T>(), precise, notme));
}
template <class T>
T* collision_rectangle(double x1, double y1, double x2, double y2, bool precise, const Instance* notme) {
  return static_cast<T*>(collision_rectangle(x1, y1, x2, y2, kind_id<T>(), precise, notme));
}
template <class T>
std::vector<Instance*> collision_rectangle_list(double x1, double y1, double x2, double y2, bool precise,
                                                const Instance* notme, bool nearest_first) {
  return collision_rectangle_list(x1, y1, x2, y2, kind_id<T>(), precise, notme, nearest_first);
}
template <class T>
T* collision_line(double x1, double y1, double x2, double y2, bool precise, const Instance* notme) {
  return static_cast<T*>(collision_line(x1, y1, x2, y2, kind_id<T>(), precise, notme));
}
template <class T>
T* collision_circle(double x, double y, double radius, bool precise, const Instance* notme) {
  return static_cast<T*>(collision_circle(x, y, radius, kind_id<T>(), precise, notme));
}

// Attaches the collision module to the runtime (the broad phase and region deactivation by
// bounding box). Queries attach it on first use; boot calls this so that it is there from the start.
void collision_attach();

}  // namespace eng
