// The scene pictures of the book, in story order.
#include "book_pictures.h"
#include "kit.h"

namespace shellart {

void AddScenes(std::vector<Recipe>&) {}

}  // namespace shellart
