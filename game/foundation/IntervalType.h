/*
 * Names the kinds of rate-limited work and repeats them in an array that code can loop over.
 */
#pragma once
enum class IntervalType { RESOURCE_RV = 0 };
/* Add new types here too: IntervalManager::Awake stamps a start time only for the listed ones. */
inline constexpr IntervalType kAllIntervalTypes[] = {IntervalType::RESOURCE_RV};
