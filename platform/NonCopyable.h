#pragma once
// The base of classes that own what they hold (a device object, a descriptor, a block of
// memory): a copy would give it back twice, so none is made. A class that can hand what it
// owns over writes its own moves.

class NonCopyable {
  public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

  protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};
