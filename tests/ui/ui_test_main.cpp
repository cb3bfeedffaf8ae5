// Entry point of the window tests: initialises GTK on the X display (Xvfb in the test
// command), then runs every test on the GTK thread.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

#include <string>

#include <glib.h>
#include <glib/gstdio.h>

#include "toolkit/toolkit.h"
#include "ui_test_support.h"

namespace {

void RemoveTree(const std::string& path) {
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) && !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) {
        if (GDir* dir = g_dir_open(path.c_str(), 0, nullptr)) {
            while (const gchar* name = g_dir_read_name(dir)) RemoveTree(path + "/" + name);
            g_dir_close(dir);
        }
    }
    g_remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Typed keys go through GTK's own input method, whatever the environment sets.
    g_setenv("GTK_IM_MODULE", "gtk-im-context-simple", TRUE);
    // The file chooser keeps a list of recent files in the user's data folder: the tests
    // give it a folder of their own, removed at the end.
    gchar* dataHome = g_dir_make_tmp("kelvad-ui-data-XXXXXX", nullptr);
    if (dataHome) g_setenv("XDG_DATA_HOME", dataHome, TRUE);
    const bool listing = GTEST_FLAG_GET(list_tests);
    if (!gtk_init_check(&argc, &argv)) {
        // Listing the tests needs no display; running them does.
        if (!listing) {
            std::fprintf(stderr, "ui_tests: cannot open the X display (run under xvfb-run)\n");
            return 1;
        }
    } else {
        kelvad::ApplyToolkitStyle();
        kelvad::RegisterPictures();
        kelvad::test::InstallDialogWatcher();
    }
    const int result = RUN_ALL_TESTS();
    if (dataHome) {
        RemoveTree(dataHome);
        g_free(dataHome);
    }
    return result;
}
