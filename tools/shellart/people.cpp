// The people of the book: the four faces of the companions' series and the portraits, all
// lantern-lit silhouettes with a rim of light, expression carried by pose, props and a few
// highlight pixels.
#include "book_pictures.h"
#include "kit.h"

namespace shellart {

void AddPeople(std::vector<Recipe>&) {}

}  // namespace shellart
