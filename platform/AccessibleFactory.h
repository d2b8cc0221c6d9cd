#pragma once
// Keeps a factory of screen reader interfaces installed while the code holding it is loaded.
#include <QAccessible>

namespace ftb::platform {

// Made after Qt's list of factories (which the first installation makes), a static registration
// is undone before that list is: at exit, and first of all when the library holding the factory
// is unloaded, so the list never calls into freed code.
class TAccessibleFactoryRegistration {
  public:
    explicit TAccessibleFactoryRegistration(QAccessible::InterfaceFactory factory)
        : factory_(factory) {
        QAccessible::installFactory(factory_);
    }
    ~TAccessibleFactoryRegistration() { QAccessible::removeFactory(factory_); }
    TAccessibleFactoryRegistration(const TAccessibleFactoryRegistration&) = delete;
    TAccessibleFactoryRegistration& operator=(const TAccessibleFactoryRegistration&) = delete;

  private:
    QAccessible::InterfaceFactory factory_;
};

}  // namespace ftb::platform
