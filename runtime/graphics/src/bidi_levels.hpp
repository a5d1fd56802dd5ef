// bidi_levels.hpp - the bidirectional levels of a plain line, found in a few passes over an array of its classes.
#pragma once

#include <vector>

#include <fribidi.h>

namespace graphics {

// The levels of a line whose bidirectional and bracket types are given, its paragraph direction taken from its first
// strong character and put in `direction`: what fribidi_get_par_embedding_levels_ex gives, without the run lists
// it builds, which cost a line of Arabic more than the rest of its layout. Only a plain line is resolved: false,
// with nothing changed, for one holding an embedding, override or isolate control, a boundary neutral or paragraph
// separator, brackets nested deeper than 63, or no strong character; FriBidi resolves those.
bool plain_line_levels(const std::vector<FriBidiCharType> &types, const std::vector<FriBidiBracketType> &brackets,
                       FriBidiParType &direction, std::vector<FriBidiLevel> &levels);

}  // namespace graphics
