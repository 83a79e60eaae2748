#include "core/render/number_text.h"

#include <nlohmann/json.hpp>

namespace identity {

std::string ShortestText(double value) { return nlohmann::json(value).dump(); }

}  // namespace identity
