// Generation of the shipped databases from the sources under data/: median wall time of a full run.
// Usage: bench_datagen [RUNS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A missing count gives 5 runs. A count below 1, or text that is not a number, gives 1 run.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString generator = QDir(QStringLiteral(KOLVEX_SHIPPED_DIR "/..")).filePath(QStringLiteral("kolvex-datagen"));
    // Sources are found relative to this source file's compile-time path, so the source tree must
    // still be there when the benchmark runs.
    const QString sources = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../data"));
    // Every run writes into the same output directory.
    QTemporaryDir out;
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.start(generator, {sources, out.path(), QStringLiteral("1.0.0")});
        // Each run may take up to ten minutes. A timeout or a nonzero exit ends the whole
        // benchmark.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "generation failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        times.push_back(timer.elapsed());
    }
    std::sort(times.begin(), times.end());
    // Takes the middle of the sorted times; for an even count this is the upper middle value (4
    // runs give index 2).
    std::printf("kolvex-datagen (data, cis and cs): median %lld ms over %d runs\n",
                static_cast<long long>(times[times.size() / 2]), runs);
    return 0;
}
