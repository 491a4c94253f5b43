/*
 * Builds the main window and its dialogs, wires them together and runs the application's event
 * loop. The dialogs are given references to the main window, its game and the options dialog, so
 * they are created after those.
 */
#include "fourinrow/app/program.h"

#include "fourinrow/app/dialogs.h"
#include "fourinrow/app/main_window.h"
#include "fourinrow/app/test_control.h"
#include "platform/app/application.h"
#include "platform/app/messagebox.h"

#include <cstdlib>
#include <memory>

namespace fourinrow::app {

Kolvan32Program::Kolvan32Program() {
    main_ = std::make_unique<TfKolvan32>();
    options_ = std::make_unique<TfOptions>(*main_);
    about_ = std::make_unique<TfAbout>(main_->Game());
    advanced_ = std::make_unique<TFAdvanced>(main_->Game(), *options_);
    network_ = std::make_unique<TfNetwork>();
    options_->SetEditor(*advanced_);
    main_->AttachDialogs(*options_, *about_, *network_);
}

// Releases in reverse order of creation, so no dialog outlives the window, game or options dialog
// it refers to.
Kolvan32Program::~Kolvan32Program() {
    network_.reset();
    advanced_.reset();
    about_.reset();
    options_.reset();
    main_.reset();
}

int RunKolvan32(int argc, char** argv) {
    platform::app::Application application(argc, argv);
    platform::app::setApplicationTitle("Kolvan 32");
    // Declared outside the start-up call so both objects stay alive through application.run().
    std::unique_ptr<Kolvan32Program> program;
    std::unique_ptr<TestControl> control;
    if (!platform::app::runStartUp([&] {
            program = std::make_unique<Kolvan32Program>();
            program->Main().show();
            control = TestControl::FromEnvironment(program->Main());
        }))
        return EXIT_FAILURE;
    return application.run();
}

} // namespace fourinrow::app
