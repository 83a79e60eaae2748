#pragma once

#include "core/read/reader.h"
