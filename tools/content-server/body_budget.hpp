#pragma once
// How many request-body bytes the server holds at once, over all connections: a post's
// body is kept whole until it has all arrived (an event batch is read only then), so
// without a bound many slow posts together could take all the memory there is.
//
//   BodyBudget budget(32 * 1024 * 1024);
//   BodyBudget::Share share(budget);
//   if (!share.GrowTo(declaredLength)) ... answer 503: too much is held already
//   // the bytes go back to the budget when `share` ends
//
// A budget is shared by the server's event loops (thread-safe); a Share belongs to one
// request and is used by one thread at a time.
#include <cstddef>
#include <mutex>

namespace content_server {

class BodyBudget {
 public:
  explicit BodyBudget(std::size_t most) : most_(most) {}
  BodyBudget(const BodyBudget&) = delete;
  BodyBudget& operator=(const BodyBudget&) = delete;

  [[nodiscard]] std::size_t most() const { return most_; }
  [[nodiscard]] std::size_t held() const;

  // The bytes one request holds of the budget.
  class Share {
   public:
    explicit Share(BodyBudget& budget) : budget_(&budget) {}
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // Holds `bytes` in all (never fewer than now); false, holding what it did, when the
    // budget has not that much left.
    [[nodiscard]] bool GrowTo(std::size_t bytes);
    [[nodiscard]] std::size_t bytes() const { return bytes_; }

   private:
    BodyBudget* budget_;
    std::size_t bytes_ = 0;
  };

 private:
  bool Take(std::size_t bytes);
  void Give(std::size_t bytes);

  const std::size_t most_;
  mutable std::mutex mutex_;
  std::size_t held_ = 0;
};

}  // namespace content_server
