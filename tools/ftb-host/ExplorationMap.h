#pragma once
// The interview's map as an exploration saw it, in Graphviz's DOT language: a node for every
// screen reached (its number and the first line of its text) and every exit (its own shape), and an edge for every
// move seen, labelled by the choices that made it. Sorted, so a change of the flow shows as a
// change of the map.
#include <string>

#include "tools/ftb-host/Exploration.h"

namespace ftb::host {

std::string MapOf(const Exploration& exploration);

}  // namespace ftb::host
