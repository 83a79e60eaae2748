#pragma once

#include <string>

#include "core/sets/markers.h"
#include "cli/options.h"
