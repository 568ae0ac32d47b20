#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORN-QEX");
    QApplication::setOrganizationName("VORN-QEX");
    QMainWindow window;
    window.setWindowTitle("VORN-QEX");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
