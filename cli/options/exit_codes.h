/*
 * Distinct process exit statuses, by which a calling script tells the outcomes apart.
 */
#pragma once

namespace identity::cli_exit {

inline constexpr int kSuccess = 0;
inline constexpr int kInOutError = 1;
inline constexpr int kWrongCall = 2;
inline constexpr int kSizesDiffer = 3;
inline constexpr int kCompoundsDiffer = 4;

}  // namespace identity::cli_exit
