#pragma once

#include "controls.h"
#include "vocabulary.h"

namespace ardix::cli {

// The vocabulary behind the items a list holds now: a dependent list follows
// the parent choice that filled it. Item i of the list carries the code of
// item i of the vocabulary.
Vocabulary itemVocabulary(const Description& description, const ListControl& list);

} // namespace ardix::cli
