// suite-db <create|upgrade|demo> <alias>: the stand-in database's admin tool.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication a(argc, argv);
    std::fprintf(stderr, "usage: suite-db <create|upgrade|demo> <alias>\n");
    return 2;
}
