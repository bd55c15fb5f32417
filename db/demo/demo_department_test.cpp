/*
 * Checks the generated visits as a population: one department is built once for the whole suite,
 * and the fixture tests walk its visits to compare counts, shares, times and text widths with what
 * the generator promises. The seed is fixed, so the statistical bounds give the same verdict on
 * each run, but a change to the order of random draws yields other visits and can shift a share
 * across its bound. The last test stands apart and builds its own small departments to check the
 * seed itself.
 */
#include "db/demo/demo_department.h"

#include "platform/base/gbk.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace demo {
namespace {

// Four whole weeks from a Monday, the last day cut at 15:30 by the clock.
class DemoDepartmentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, and the tests share the result through the
    // static members, so none of them should change it.
    static void SetUpTestSuite()
    {
        DemoDepartment::Settings s;
        s.firstDay = QDate(2026, 1, 5);
        s.days = 29;
        s.perDay = 200;
        s.seed = 7;
        s.now = QDateTime(QDate(2026, 2, 2), QTime(15, 30), Qt::UTC);
        settings = s;
        DemoDepartment d(s);
        while (!d.atEnd()) {
            // Read before nextDay(), which moves the date on.
            const QDate day = d.nextDate();
            days[day] = d.nextDay();
            planned[day] = d.visitsOn(day);
        }
    }

    template <typename F>
    static void forEachVisit(F f)
    {
        for (const auto &[day, visits] : days)
            for (const Visit &v : visits)
                f(v);
    }

    static inline DemoDepartment::Settings settings;
    static inline std::map<QDate, std::vector<Visit>> days;
    static inline std::map<QDate, int> planned;
};

TEST_F(DemoDepartmentTest, CountsPerDayFollowTheWeekdayAndStopAtTheClock)
{
    ASSERT_EQ(days.size(), 29u);
    qint64 fullWeeks = 0;
    // The weekday factors give 188 to 224 visits for a mean of 200, inside the 15 percent allowed,
    // and four whole weeks average out at 200. The day of the clock is skipped because its later
    // arrivals are missing.
    for (const auto &[day, visits] : days) {
        for (const Visit &v : visits)
            EXPECT_EQ(v.triage.rysj.date(), day);
        if (day == settings.now.date())
            continue;
        EXPECT_EQ(int(visits.size()), planned[day]) << day.toString(Qt::ISODate).toStdString();
        EXPECT_NEAR(visits.size(), settings.perDay, settings.perDay * 0.15);
        fullWeeks += qint64(visits.size());
    }
    EXPECT_NEAR(fullWeeks / 28.0, settings.perDay, 1.0);
    // Mondays are the busiest day of the week.
    EXPECT_GT(planned[QDate(2026, 1, 5)], planned[QDate(2026, 1, 10)]);

    const auto &last = days[settings.now.date()];
    // The plan for this Monday is 224, but arrivals after 15:30 are left out, so the day must fall
    // short without being empty.
    EXPECT_LT(int(last.size()), planned[settings.now.date()]);
    EXPECT_GT(last.size(), 0u);
    for (const Visit &v : last)
        EXPECT_LE(v.triage.rysj, settings.now);
}

TEST_F(DemoDepartmentTest, ArrivalsPeakByDayAndQuietAtNight)
{
    std::array<int, 24> byHour{};
    forEachVisit([&](const Visit &v) { ++byHour[v.triage.rysj.time().hour()]; });
    // The hour weights are 6.0 at ten, 5.4 at twenty and 1.2 at four, ratios of 5 and 4.5, so a
    // factor of 3 leaves room for chance.
    EXPECT_GT(byHour[10], 3 * byHour[4]);
    EXPECT_GT(byHour[20], 3 * byHour[4]);
}

TEST_F(DemoDepartmentTest, ManualGradesComeInRealisticShares)
{
    struct Share { const char *grade; double low, high; };
    // The bounds surround the drawn shares after the nurse's shifts of one grade. For Ⅰ级, 2
    // percent are drawn; about 0.4 come over from Ⅱ级 and less than 0.1 leave, which makes some 2.3
    // percent.
    const Share shares[] = {
        {"Ⅰ级", 0.01, 0.035}, {"Ⅱ级", 0.06, 0.10}, {"Ⅲ级", 0.27, 0.33},
        {"Ⅳ级", 0.41, 0.49}, {"Ⅴ级", 0.12, 0.18}};
    std::map<QString, int> count;
    int total = 0;
    forEachVisit([&](const Visit &v) { ++count[v.triage.yjfj]; ++total; });
    int known = 0;
    for (const Share &s : shares) {
        const double share = double(count[QString::fromUtf8(s.grade)]) / total;
        EXPECT_GE(share, s.low) << s.grade;
        EXPECT_LE(share, s.high) << s.grade;
        known += count[QString::fromUtf8(s.grade)];
    }
    // Fails if a visit carries a grade text outside the five above, an empty one included.
    EXPECT_EQ(known, total);
}

TEST_F(DemoDepartmentTest, StaysRunFromEntryToDepartureAndSomeAreStillPresent)
{
    int entries = 0, present = 0, longStays = 0;
    forEachVisit([&](const Visit &v) {
        EXPECT_FALSE(v.departure && !v.entry) << "departure without an entry";
        EXPECT_FALSE(v.admission && !v.entry) << "admission assessment without an entry";
        if (!v.entry)
            return;
        ++entries;
        EXPECT_GE(v.entry->lqsj, v.triage.rysj);
        EXPECT_LE(v.entry->lqsj, settings.now);
        if (!v.departure) {
            ++present;
            // A stay lasts a week at most, so everyone still present came in lately.
            EXPECT_GE(v.entry->lqsj, settings.now.addDays(-7));
            return;
        }
        const qint64 stay = v.entry->lqsj.secsTo(v.departure->lqsj);
        // An hour and a week are the limits the generator clamps a stay to, so both ends may be
        // met exactly.
        EXPECT_GE(stay, 3600);
        EXPECT_LE(stay, 7 * 24 * 3600);
        EXPECT_LE(v.departure->lqsj, settings.now);
        if (stay > 48 * 3600)
            ++longStays;
    });
    EXPECT_GT(entries, 0);
    EXPECT_GT(present, 0);
    EXPECT_GT(longStays, 0);
    EXPECT_LT(present, entries / 5);
}

TEST_F(DemoDepartmentTest, SickerPatientsEnterTheRoomsMoreOften)
{
    std::map<QString, std::pair<int, int>> byGrade;   // entered, all
    forEachVisit([&](const Visit &v) {
        auto &[entered, all] = byGrade[v.triage.yjfj];
        entered += v.entry ? 1 : 0;
        ++all;
    });
    const auto share = [&](const char *g) {
        const auto &[entered, all] = byGrade[QString::fromUtf8(g)];
        return double(entered) / all;
    };
    // The generator sends each grade 1 patient to a room; the margin is for those whose entry
    // would lie after the clock.
    EXPECT_GT(share("Ⅰ级"), 0.97);
    EXPECT_GT(share("Ⅱ级"), share("Ⅲ级"));
    EXPECT_GT(share("Ⅲ级"), share("Ⅳ级"));
    EXPECT_GT(share("Ⅳ级"), share("Ⅴ级"));
}

TEST_F(DemoDepartmentTest, DeparturesGoToListedDestinations)
{
    const QSet<QString> listed = {"住院", "手术", "离院", "转院", "自动离院", "死亡"};
    int departures = 0, unlisted = 0, admitted = 0;
    forEachVisit([&](const Visit &v) {
        if (!v.departure)
            return;
        ++departures;
        if (!listed.contains(v.departure->lqqx))
            ++unlisted;
        if (v.departure->lqqx == "住院") {
            ++admitted;
            EXPECT_FALSE(v.departure->ksmc.isEmpty());
            EXPECT_FALSE(v.departure->zyh.isEmpty());
        }
        // The entry is read without a check, which relies on a departure never coming without one.
        const qint64 stay = v.entry->lqsj.secsTo(v.departure->lqsj);
        if (stay > 24 * 3600) {
            EXPECT_FALSE(v.departure->zlyy.isEmpty()) << "a stay over a day has a reason";
        }
    });
    EXPECT_GT(admitted, departures / 10);
    // About one departure in a hundred goes to the unlisted destination. The bound allows roughly
    // three times that, and the + 1 keeps it usable for small counts.
    EXPECT_LE(unlisted, departures / 30 + 1);
}

TEST_F(DemoDepartmentTest, FlagsAndAssessmentsFollowTheVisit)
{
    int trauma = 0, traumaAssessed = 0, ambulance = 0, green = 0, traffic = 0, admissions = 0;
    forEachVisit([&](const Visit &v) {
        trauma += v.triage.csbz;
        if (v.trauma) {
            ++traumaAssessed;
            EXPECT_EQ(v.triage.csbz, 1);
            EXPECT_GE(v.trauma->gcs, 3);
            EXPECT_LE(v.trauma->gcs, 15);
            // Strictly later, since the assessment is made at least 5 minutes after triage.
            EXPECT_GT(v.trauma->djrq, v.triage.rysj);
        }
        if (v.admission) {
            ++admissions;
            EXPECT_GT(v.admission->djrq, v.entry->lqsj);
        }
        if (v.entry) {
            ambulance += v.entry->jhc;
            green += v.entry->lstd;
            traffic += v.entry->jtsg;
            EXPECT_EQ(v.entry->jhc == 1, v.triage.rytj == "120救护车");
        }
    });
    EXPECT_GT(trauma, 0);
    // Four in five trauma patients of grades 1 to 4 are assessed and grade 5 is left out, so about
    // two thirds of all trauma patients are expected, less those cut off by the clock.
    EXPECT_GT(traumaAssessed, trauma / 2);
    EXPECT_GT(ambulance, 0);
    EXPECT_GT(green, 0);
    EXPECT_GT(traffic, 0);
    EXPECT_GT(admissions, 0);
}

TEST_F(DemoDepartmentTest, TextsFitTheirColumns)
{
    // Accepts one or more codes with a bar before, between and after them, such as |XNK| or
    // |XNK|GK|, and rejects a lone bar.
    const QRegularExpression codes(QStringLiteral("^(\\|[A-Z]+)+\\|$"));
    QSet<QString> keys, cards;
    int consultations = 0;
    // Widths are counted in GBK bytes, not characters: a Chinese character takes two, so 急诊耳鼻喉科
    // needs 12 of its 20.
    const auto fits = [](const QString &s, int bytes) { return gbk::byteLength(s) <= bytes; };
    forEachVisit([&](const Visit &v) {
        const TriageRecord &t = v.triage;
        EXPECT_TRUE(fits(t.jlxh, 18) && fits(t.brxm, 50) && fits(t.xb, 4) && fits(t.ksmc, 20)
                    && fits(t.ksdm, 10) && fits(t.cbzd, 200) && fits(t.yjfj, 20)
                    && fits(t.hzksdm, 60) && fits(t.hzksmc, 120) && fits(t.lxdz, 100)
                    && fits(t.jzkh, 20) && fits(t.bah, 10) && fits(t.lxdh, 20) && fits(t.zy, 20)
                    && fits(t.avpu, 100) && fits(t.jzfq, 20) && fits(t.brqx, 50)
                    && fits(t.rytj, 100) && fits(t.sfzhm, 20))
            << t.jlxh.toStdString();
        keys.insert(t.jlxh);
        cards.insert(t.jzkh);
        if (!t.hzksdm.isEmpty()) {
            ++consultations;
            EXPECT_TRUE(codes.match(t.hzksdm).hasMatch()) << t.hzksdm.toStdString();
            // Codes and names are paired by position, so both lists must have the same number of
            // bars.
            EXPECT_EQ(t.hzksdm.count('|'), t.hzksmc.count('|'));
        }
        if (v.entry) {
            EXPECT_TRUE(fits(v.entry->ksmc, 20) && fits(v.entry->cwh, 10) && fits(v.entry->lqzd, 500)
                        && fits(v.entry->lqqx, 20));
        }
        if (v.departure) {
            EXPECT_TRUE(fits(v.departure->lqqx, 20) && fits(v.departure->lqqxmx, 100)
                        && fits(v.departure->ksmc, 30) && fits(v.departure->cwh, 20)
                        && fits(v.departure->zyh, 10) && fits(v.departure->zlyy, 50));
        }
    });
    int total = 0;
    forEachVisit([&](const Visit &) { ++total; });
    // A set drops duplicates, so its size equals the number of visits only if no number came
    // twice.
    EXPECT_EQ(keys.size(), total) << "record numbers are unique";
    EXPECT_EQ(cards.size(), total) << "card numbers are unique";
    EXPECT_GT(consultations, 0);
}

TEST(DemoDepartment, TheSameSeedGivesTheSameDepartment)
{
    DemoDepartment::Settings s;
    s.firstDay = QDate(2026, 3, 1);
    s.days = 2;
    s.perDay = 50;
    // Each run builds a fresh department, because the random state and the counters belong to the
    // object. The visits are flattened to text so that one comparison covers number, time, name,
    // grade and destination; a patient without a departure adds an empty string.
    const auto run = [](DemoDepartment::Settings s) {
        DemoDepartment d(s);
        QStringList out;
        while (!d.atEnd())
            for (const Visit &v : d.nextDay())
                out << v.triage.jlxh + v.triage.rysj.toString(Qt::ISODate) + v.triage.brxm
                           + v.triage.yjfj + (v.departure ? v.departure->lqqx : QString());
        return out;
    };
    EXPECT_EQ(run(s), run(s));
    DemoDepartment::Settings other = s;
    other.seed = s.seed + 1;
    EXPECT_NE(run(s), run(other));
}

} // namespace
} // namespace demo
