/*
 * Declares the calls that report progress, design values, resource flows and errors, so that
 * callers do not depend on one service.
 */
#pragma once
#include <optional>
#include <string>

namespace game {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

// The analytics service the facade reports to.
class AnalyticsSdk {
 public:
  // Virtual, so deleting an implementation through this interface runs its own destructor.
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& first,
                                const std::string& second) = 0;
  // An empty `value` means the event carries no number, which is different from reporting 0.
  virtual void DesignEvent(const std::string& name, std::optional<float> value) = 0;
  virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                             const std::string& itemType, const std::string& itemId) = 0;
  virtual void ErrorEvent(ErrorSeverity severity, const std::string& text) = 0;
};

}  // namespace game
