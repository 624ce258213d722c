#pragma once
// The stage timeline: the controller's clock fires the stage file's elements at their timestamps.
class controller;
struct stage_element;

// Fires one element by its row, as the timeline does when its time comes.
void fire_element(controller& c, const stage_element& e, int element_number);
// The partner lets go of the ZOK she holds: its drop timer starts over the element.
void partner_toss(controller& c);
