// Entry point of the window tests: initialises GTK on the X display (Xvfb in the test
// command), gives the run a program directory of its own, then runs every test on the GTK
// thread.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

#include <string>

#include <glib.h>

#include "toolkit/toolkit.h"
#include "own_program_directory.h"
#include "ui_test_support.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Typed keys go through GTK's own input method, whatever the environment sets.
    g_setenv("GTK_IM_MODULE", "gtk-im-context-simple", TRUE);
    // The file chooser keeps a list of recent files in the user's data folder: the tests
    // give it a folder of their own, removed at the end.
    gchar* dataHome = g_dir_make_tmp("kelvad-ui-data-XXXXXX", nullptr);
    if (dataHome) g_setenv("XDG_DATA_HOME", dataHome, TRUE);
    // Likewise the cache folder, where a rewrite of the settings in place keeps its journal.
    gchar* cacheHome = dataHome ? g_build_filename(dataHome, "cache", nullptr) : nullptr;
    if (cacheHome) g_setenv("XDG_CACHE_HOME", cacheHome, TRUE);
    g_free(cacheHome);
    const bool listing = GTEST_FLAG_GET(list_tests);
    // Test programs started side by side on one X server may find it busy for a moment:
    // a few tries before giving up.
    bool display = gtk_init_check(&argc, &argv);
    for (int attempt = 0; !display && !listing && attempt < 5; ++attempt) {
        g_usleep(200 * 1000);
        display = gtk_init_check(&argc, &argv);
    }
    if (!display) {
        // Listing the tests needs no display; running them does.
        if (!listing) {
            std::fprintf(stderr, "ui_tests: cannot open the X display (run under xvfb-run)\n");
            return 1;
        }
    } else {
        kelvad::ApplyToolkitStyle();
        kelvad::test::InstallDialogWatcher();
    }
    int result = 1;
    if (listing) {
        result = RUN_ALL_TESTS();
    } else if (const kelvad::test::OwnProgramDirectory directory; directory.Path().empty()) {
        std::fprintf(stderr, "ui_tests: cannot make a program directory of their own\n");
    } else {
        result = RUN_ALL_TESTS();
    }
    if (dataHome) {
        kelvad::test::RemoveTree(dataHome);
        g_free(dataHome);
    }
    return result;
}
