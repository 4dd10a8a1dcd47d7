#pragma once

namespace vantor {

// When an action fires; every Connect action is immediate.
enum class ActivationTime { immediate };

} // namespace vantor
