/*
 * Parses a plural expression into a flat vector of nodes and evaluates it for a number.
 * ParsePluralForms cuts the two settings out of the header, checks the count and hands the
 * expression to PluralRule::Parse. The parser works by recursive descent, one function for each
 * kind of construct, and reports failure as an empty optional that its callers pass upwards.
 * Evaluate then walks the nodes from the root, without changing them.
 */
#include "shell/text/plural_rule.h"

#include <utility>

namespace dravik {
namespace {

using Op = PluralRule::Op;
using Node = PluralRule::Node;

// Real rules nest a handful of levels; this bounds the parser's recursion on hostile input.
constexpr int kMaxDepth = 64;
// A chain such as "n+n+n" makes a deeper tree without adding to the parser's depth, so it is this
// length that bounds the recursion of Evaluate.
constexpr std::size_t kMaxLength = 1024;

// The operator at an index in ops belongs to the token at the same index, and count says how many
// entries are in use. Tokens are tried in order.
struct BinaryLevel {
  std::string_view tokens[4];
  Op ops[4];
  int count;
};

// From the loosest binding to the tightest, as in C.
constexpr BinaryLevel kLevels[] = {
    {{"||"}, {Op::Or}, 1},
    {{"&&"}, {Op::And}, 1},
    {{"==", "!="}, {Op::Equal, Op::NotEqual}, 2},
    {{"<=", ">=", "<", ">"}, {Op::LessEqual, Op::GreaterEqual, Op::Less, Op::Greater}, 4},
    {{"+", "-"}, {Op::Add, Op::Subtract}, 2},
    {{"*", "/", "%"}, {Op::Multiply, Op::Divide, Op::Remainder}, 3},
};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The whole text must be used up: "n 1" parses "n" as its root but fails because "1" is left
  // over.
  std::optional<int> ParseWhole() {
    const auto root = Conditional(0);
    SkipSpace();
    if (!root || at_ != text_.size()) {
      return std::nullopt;
    }
    return root;
  }

  // Moves the nodes out, so it is to be called once, after ParseWhole has succeeded.
  std::vector<Node> TakeNodes() { return std::move(nodes_); }

 private:
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Moves past the token when it is next. On failure only leading white space has been skipped, so
  // the caller can try another token from the same place.
  bool Accept(std::string_view token) {
    SkipSpace();
    if (text_.substr(at_, token.size()) != token) {
      return false;
    }
    // "<" must not take the first half of "<=", nor "!" of "!=", nor "|" stand alone.
    const std::size_t after = at_ + token.size();
    if (token.size() == 1 && after < text_.size() && text_[after] == '=' &&
        (token == "<" || token == ">" || token == "!")) {
      return false;
    }
    at_ = after;
    return true;
  }

  // Nodes refer to each other by index because the vector may move its storage as it grows.
  // Operands are added before the node that uses them, so their indices are lower than its own and
  // the tree cannot loop.
  int Add(Op op, int a = -1, int b = -1, int c = -1, std::uint64_t value = 0) {
    nodes_.push_back(Node{op, value, {a, b, c}});
    return static_cast<int>(nodes_.size()) - 1;
  }

  // condition ? a : b, grouping to the right.
  std::optional<int> Conditional(int depth) {
    // Each pair of parentheses adds two to the depth, one here and one in Primary. Thus 31 pairs
    // around "n" still parse, while with 32 Unary is reached at depth 65 and refuses.
    if (depth > kMaxDepth) {
      return std::nullopt;
    }
    const auto condition = Binary(0, depth + 1);
    if (!condition || !Accept("?")) {
      return condition;
    }
    const auto chosen = Conditional(depth + 1);
    if (!chosen || !Accept(":")) {
      return std::nullopt;
    }
    const auto otherwise = Conditional(depth + 1);
    if (!otherwise) {
      return std::nullopt;
    }
    return Add(Op::Choose, *condition, *chosen, *otherwise);
  }

  // Each level parses its operands one level tighter and joins them in a loop, so equal operators
  // group to the left: "n-2-1" becomes (n-2)-1. Past the last level come the unary operators.
  std::optional<int> Binary(int level, int depth) {
    if (level == kLevelCount) {
      return Unary(depth);
    }
    auto left = Binary(level + 1, depth);
    while (left) {
      const BinaryLevel& operators = kLevels[level];
      int matched = -1;
      for (int i = 0; i < operators.count && matched < 0; ++i) {
        if (Accept(operators.tokens[i])) {
          matched = i;
        }
      }
      if (matched < 0) {
        break;
      }
      const auto right = Binary(level + 1, depth);
      if (!right) {
        return std::nullopt;
      }
      left = Add(operators.ops[matched], *left, *right);
    }
    return left;
  }

  // Unary operators bind tighter than the binary ones, so "!n==1" reads as (!n)==1. They recurse
  // into themselves, which is why the depth is checked here as well.
  std::optional<int> Unary(int depth) {
    if (depth > kMaxDepth) {
      return std::nullopt;
    }
    if (Accept("!")) {
      const auto operand = Unary(depth + 1);
      return operand ? std::optional(Add(Op::Not, *operand)) : std::nullopt;
    }
    if (Accept("-")) {
      const auto operand = Unary(depth + 1);
      return operand ? std::optional(Add(Op::Negate, *operand)) : std::nullopt;
    }
    return Primary(depth);
  }

  std::optional<int> Primary(int depth) {
    SkipSpace();
    if (Accept("(")) {
      const auto inner = Conditional(depth + 1);
      if (!inner || !Accept(")")) {
        return std::nullopt;
      }
      return inner;
    }
    if (Accept("n")) {
      return Add(Op::N);
    }
    return Number();
  }

  std::optional<int> Number() {
    const std::size_t start = at_;
    std::uint64_t value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      const auto digit = static_cast<std::uint64_t>(text_[at_] - '0');
      // Tests before multiplying, since unsigned arithmetic would wrap unnoticed. With value
      // 1844674407370955161 a digit 5 just reaches UINT64_MAX and is taken, while a 6 is refused.
      if (value > (UINT64_MAX - digit) / 10) {
        return std::nullopt;
      }
      value = value * 10 + digit;
      ++at_;
    }
    // No digit at all means that an operand is absent, as in "n==" or an empty expression.
    if (at_ == start) {
      return std::nullopt;
    }
    return Add(Op::Number, -1, -1, -1, value);
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<Node> nodes_;
};

}  // namespace

// The root, node 2, compares node 0 (n) with node 1 (the number 1), giving form 0 for 1 and form 1
// for the rest.
PluralRule::PluralRule() : nodes_{{Op::N}, {Op::Number, 1}, {Op::NotEqual, 0, {0, 1}}}, root_(2) {}

std::optional<PluralRule> PluralRule::Parse(std::string_view expression) {
  if (expression.size() > kMaxLength) {
    return std::nullopt;
  }
  Parser parser(expression);
  const auto root = parser.ParseWhole();
  if (!root) {
    return std::nullopt;
  }
  return PluralRule(parser.TakeNodes(), *root);
}

std::uint64_t PluralRule::Evaluate(std::uint64_t n) const {
  return Evaluate(root_, n);
}

std::uint64_t PluralRule::Evaluate(int index, std::uint64_t n) const {
  const Node& node = nodes_[static_cast<std::size_t>(index)];
  // Operands are evaluated only when asked for, so Choose runs just the branch it picks, and And
  // and Or stop early as in C.
  const auto operand = [&](int i) { return Evaluate(node.operands[i], n); };
  switch (node.op) {
    case Op::Number:
      return node.value;
    case Op::N:
      return n;
    case Op::Not:
      return operand(0) == 0 ? 1 : 0;
    case Op::Negate:
      return 0 - operand(0);
    case Op::Multiply:
      return operand(0) * operand(1);
    case Op::Divide: {
      const std::uint64_t divisor = operand(1);
      return divisor == 0 ? 0 : operand(0) / divisor;
    }
    case Op::Remainder: {
      const std::uint64_t divisor = operand(1);
      return divisor == 0 ? 0 : operand(0) % divisor;
    }
    case Op::Add:
      return operand(0) + operand(1);
    case Op::Subtract:
      // Results wrap modulo 2^64 and are never negative: for n = 1, "n-2" is the largest 64-bit
      // value, so "n-2<0" does not hold.
      return operand(0) - operand(1);
    case Op::Less:
      return operand(0) < operand(1) ? 1 : 0;
    case Op::LessEqual:
      return operand(0) <= operand(1) ? 1 : 0;
    case Op::Greater:
      return operand(0) > operand(1) ? 1 : 0;
    case Op::GreaterEqual:
      return operand(0) >= operand(1) ? 1 : 0;
    case Op::Equal:
      return operand(0) == operand(1) ? 1 : 0;
    case Op::NotEqual:
      return operand(0) != operand(1) ? 1 : 0;
    case Op::And:
      return operand(0) != 0 && operand(1) != 0 ? 1 : 0;
    case Op::Or:
      return operand(0) != 0 || operand(1) != 0 ? 1 : 0;
    case Op::Choose:
      return operand(0) != 0 ? operand(1) : operand(2);
  }
  return 0;
}

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// The text after "name=" up to the next ';' (or the end).
std::optional<std::string_view> Setting(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while ((at = header.find(name, at)) != std::string_view::npos) {
    // Without this test a name could be found in the tail of a longer word. A hit inside
    // "nplurals" is passed over when "plural" is sought, and the search goes on behind it.
    const bool startsWord =
        at == 0 || header[at - 1] == ' ' || header[at - 1] == ';' || header[at - 1] == '\t';
    std::string_view rest = Trim(header.substr(at + name.size()));
    if (startsWord && !rest.empty() && rest.front() == '=') {
      rest.remove_prefix(1);
      return Trim(rest.substr(0, rest.find(';')));
    }
    at += name.size();
  }
  return std::nullopt;
}

}  // namespace

std::optional<PluralForms> ParsePluralForms(std::string_view header) {
  const auto count = Setting(header, "nplurals");
  const auto plural = Setting(header, "plural");
  // At most two characters are let through, so the sum below cannot exceed 99 and needs no
  // overflow check.
  if (!count || !plural || count->empty() || count->size() > 2) {
    return std::nullopt;
  }
  std::uint64_t forms = 0;
  for (const char c : *count) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    forms = forms * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (forms < 1 || forms > 16) {
    return std::nullopt;
  }
  auto rule = PluralRule::Parse(*plural);
  if (!rule) {
    return std::nullopt;
  }
  return PluralForms{forms, std::move(*rule)};
}

}  // namespace dravik
