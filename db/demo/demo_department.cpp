/*
 * Generates synthetic triage visits one day at a time from a single seeded random stream, so
 * adding, removing or reordering a draw changes the data that follows. nextDay() draws and sorts
 * the arrivals of a day, and makeVisit() turns each into a record in stages, where later stages
 * read what earlier ones wrote. Room entry, departure and assessments are optional and left out
 * when their time lies after m_now. The counters live in the object, so record numbers run on from
 * day to day.
 */
#include "db/demo/demo_department.h"

#include "platform/oracle/clinical.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

using Texts = std::initializer_list<const char *>;

// Arrivals by hour of day: quiet before dawn, a morning peak and an evening one.
constexpr std::array<double, 24> kHourWeights = {
    2.2, 1.8, 1.5, 1.3, 1.2, 1.3, 1.8, 2.8, 4.6, 5.8, 6.0, 5.6,
    4.8, 4.6, 4.9, 5.0, 4.9, 4.7, 4.9, 5.3, 5.4, 5.0, 4.1, 3.1};

// Visits by weekday, Monday first; they average 1 over a week.
constexpr std::array<double, 7> kWeekdayFactors = {1.12, 1.02, 0.98, 0.96, 1.00, 0.94, 0.98};

const std::array<QString, 5> kGrades = {
    QStringLiteral("Ⅰ级"), QStringLiteral("Ⅱ级"), QStringLiteral("Ⅲ级"),
    QStringLiteral("Ⅳ级"), QStringLiteral("Ⅴ级")};

// The values index kTriageDepartments, kWards and kComplaints and match the positions of the
// weights in makeComplaint(), so a new or moved category needs the same change in all four.
enum Category { Medicine, Trauma, Neurology, Paediatrics, Eye, Ent, Gynaecology };

struct Department {
    const char *code;
    const char *name;
};

// The triage department of each complaint category, in Category order.
constexpr std::array<Department, 7> kTriageDepartments = {{
    {"JZNK", "急诊内科"}, {"JZWK", "急诊外科"}, {"JZSJ", "急诊神经科"}, {"JZEK", "急诊儿科"},
    {"JZYK", "急诊眼科"}, {"JZEB", "急诊耳鼻喉科"}, {"JZFK", "急诊妇产科"}}};

constexpr std::array<Department, 6> kConsultants = {{
    {"XNK", "心血管内科"}, {"HXK", "呼吸内科"}, {"XHK", "消化内科"},
    {"SJWK", "神经外科"}, {"GK", "骨科"}, {"PWK", "普外科"}}};

// Wards a patient of each category is admitted to, in Category order.
const std::array<std::array<const char *, 3>, 7> kWards = {{
    {"心血管内科病区", "呼吸内科病区", "消化内科病区"},
    {"骨科病区", "普外科病区", "神经外科病区"},
    {"神经内科病区", "神经外科病区", "神经内科病区"},
    {"儿科病区", "儿外科病区", "儿科病区"},
    {"眼科病区", "眼科病区", "眼科病区"},
    {"耳鼻喉科病区", "耳鼻喉科病区", "耳鼻喉科病区"},
    {"妇产科病区", "妇科病区", "产科病区"}}};

// Complaints with the diagnosis a room writes for them, per category.
struct Complaint {
    const char *text;
    const char *diagnosis;
};
// makeEntry() finds the diagnosis again by comparing the complaint text, so a text must stay
// unique within its category: the first match wins.
const std::array<std::vector<Complaint>, 7> kComplaints = {{
    {{"胸痛2小时", "急性冠脉综合征"}, {"胸闷气促", "心力衰竭"}, {"腹痛伴呕吐", "急性胃肠炎"},
     {"发热咳嗽3天", "社区获得性肺炎"}, {"头晕乏力", "高血压病"}, {"心悸", "心房颤动"},
     {"呼吸困难", "慢性阻塞性肺疾病急性加重"}, {"呕血黑便", "上消化道出血"}, {"上腹痛", "急性胰腺炎"}},
    {{"车祸伤", "多发伤"}, {"跌倒摔伤", "桡骨远端骨折"}, {"刀割伤", "手部开放性损伤"},
     {"高处坠落伤", "腰椎压缩性骨折"}, {"头部外伤", "头皮裂伤"}, {"扭伤踝部", "踝关节扭伤"}},
    {{"突发头痛", "蛛网膜下腔出血"}, {"一侧肢体无力", "急性脑梗死"}, {"意识障碍", "脑出血"},
     {"抽搐", "癫痫发作"}, {"眩晕", "良性位置性眩晕"}},
    {{"发热", "急性上呼吸道感染"}, {"咳嗽喘息", "支气管肺炎"}, {"腹泻", "小儿腹泻病"},
     {"误服异物", "消化道异物"}, {"高热惊厥", "热性惊厥"}},
    {{"眼痛视物模糊", "急性闭角型青光眼"}, {"眼部异物", "角膜异物"}, {"眼外伤", "眼球挫伤"}},
    {{"咽痛", "急性扁桃体炎"}, {"鼻出血", "鼻出血"}, {"耳痛", "急性中耳炎"}, {"鱼刺卡喉", "咽部异物"}},
    {{"下腹痛", "异位妊娠"}, {"阴道流血", "先兆流产"}, {"停经腹痛", "异位妊娠"}},
}};

const std::array<QString, 20> kSurnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
    "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const std::array<QString, 24> kGivenNames = {
    "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳",
    "杰", "娟", "涛", "明", "超", "秀英", "霞", "平", "刚", "桂英", "建华", "国强"};
const std::array<QString, 8> kDistricts = {
    "上城区", "下城区", "西湖区", "拱墅区", "江干区", "滨江区", "萧山区", "余杭区"};
const std::array<QString, 8> kRoads = {
    "解放路", "延安路", "中山路", "凤起路", "文三路", "体育场路", "庆春路", "莫干山路"};
const std::array<QString, 8> kOccupations = {
    "工人", "农民", "职员", "学生", "退休", "个体", "教师", "无业"};
const std::array<QString, 8> kNurses = {
    "0002", "1001", "1002", "1003", "1004", "1005", "1006", "1007"};

// Departure destinations as "LQQX0" lists them, plus one the list lacks.
const std::array<QString, 7> kDestinations = {
    "住院", "手术", "离院", "转院", "自动离院", "死亡", "其他"};
const std::array<QString, 5> kStayReasons = {
    "等待床位", "病情不稳定", "等待检查结果", "等待会诊", "家属要求继续观察"};

int clampInt(double v, int low, int high)
{
    return std::clamp(int(std::lround(v)), low, high);
}

double round2(double v) { return std::round(v * 100.0) / 100.0; }

// Joins six fixed digits, eight of the birth date and three of the serial, then appends a check
// character. The weighted digit sum modulo 11 indexes the 11-character string: remainder 0 gives
// 1, remainder 2 gives X. The loop counts on exactly 17 digits, hence the cut and zero-padded
// serial.
QString identityNumber(const QDate &birth, int serial)
{
    QString s = QStringLiteral("330106") + birth.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral("%1").arg(serial % 1000, 3, 10, QLatin1Char('0'));
    static constexpr int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (s.at(i).unicode() - '0') * weights[i];
    return s + QLatin1Char("10X98765432"[sum % 11]);
}

} // namespace

// Maps the record onto the inputs of the clinical rule, with consciousness read from the avpu text
// and the three GCS parts summed. makeTriage() calls it to test whether drawn signs fit their
// grade.
std::optional<int> computedGrade(const TriageRecord &t)
{
    oracle::clinical::Signs signs;
    signs.respiration = t.hx;
    signs.saturation = t.xybhd;
    signs.systolic = t.ssy;
    signs.pulse = t.mb;
    // The UTF-8 bytes need a named owner, because the string_view passed on points into them and
    // owns nothing.
    const QByteArray avpu = t.avpu.toUtf8();
    signs.consciousness = oracle::clinical::consciousness(std::string_view(avpu.constData(), size_t(avpu.size())));
    const QByteArray complaint = t.cbzd.toUtf8();
    return oracle::clinical::triageGrade(
        oracle::clinical::mentionsArrest(std::string_view(complaint.constData(), size_t(complaint.size()))), signs,
        t.gcsE + t.gcsV + t.gcsM);
}

DemoDepartment::DemoDepartment(const Settings &settings)
    : m_settings(settings), m_random(settings.seed), m_day(settings.firstDay)
{
    const QDate last = settings.firstDay.addDays(settings.days - 1);
    m_now = settings.now.isValid() ? settings.now
                                   : QDateTime(last, QTime(23, 59, 59), Qt::UTC);
}

bool DemoDepartment::atEnd() const
{
    // Two limits apply, the planned days and the clock. The day of m_now itself still runs, cut
    // short in nextDay(); with days at 0 there is nothing to make.
    return m_day > m_settings.firstDay.addDays(m_settings.days - 1) || m_day > m_now.date();
}

int DemoDepartment::visitsOn(const QDate &day) const
{
    // dayOfWeek() counts from 1 for Monday, hence the - 1. With perDay at 300 a Monday plans 336
    // visits and a Saturday 282.
    return int(std::lround(m_settings.perDay * kWeekdayFactors[day.dayOfWeek() - 1]));
}

std::vector<Visit> DemoDepartment::nextDay()
{
    std::vector<Visit> visits;
    if (atEnd())
        return visits;
    const QDate day = m_day;
    m_day = m_day.addDays(1);

    std::vector<QDateTime> arrivals;
    const int count = visitsOn(day);
    arrivals.reserve(count);
    for (int i = 0; i < count; ++i)
        arrivals.push_back(arrivalTime(day));
    // Sorted first so that sequence numbers rise with the arrival time and the loop below can stop
    // at the first arrival after the clock.
    std::sort(arrivals.begin(), arrivals.end());

    visits.reserve(arrivals.size());
    int sequence = 0;
    for (const QDateTime &at : arrivals) {
        if (at > m_now)
            break;
        visits.push_back(makeVisit(at, ++sequence));
    }
    return visits;
}

// The hour follows kHourWeights, while minutes and seconds are spread evenly within it.
QDateTime DemoDepartment::arrivalTime(const QDate &day)
{
    const int hour = m_random.weighted(kHourWeights);
    return QDateTime(day, QTime(hour, m_random.between(0, 59), m_random.between(0, 59)),
                     Qt::UTC);
}

// The order of the steps matters: makePatient() takes its serial from jlxh, makeComplaint() reads
// age and sex, the vitals look for fever in the complaint, and makeRoomStay() needs the arrival
// route and the nurse's grade.
Visit DemoDepartment::makeVisit(const QDateTime &arrival, int sequence)
{
    Visit v;
    TriageRecord &t = v.triage;
    t.rysj = arrival;
    // Date plus a five-digit sequence, so the seventh visit on 5 January 2026 gets 2026010500007.
    // makePatient() cuts the last five digits back out, so the width must match there.
    t.jlxh = arrival.date().toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral("%1").arg(sequence, 5, 10, QLatin1Char('0'));
    t.djr = m_random.pick(kNurses);

    makePatient(t);
    const int category = makeComplaint(t);
    const int grade = makeTriage(t);
    makeRegistration(t);
    makeConsultation(t, grade);

    makeArrivalRoute(t, grade, category);
    t.jzfq = grade <= 2 ? QStringLiteral("红区") : grade == 3 ? QStringLiteral("黄区")
                                                              : QStringLiteral("绿区");
    makeRoomStay(v, grade, category);
    // Trauma patients of grades 1 to 4 qualify, and four in five of them are assessed; the result
    // is still empty when its time lies after the clock.
    if (t.csbz == 1 && grade <= 4 && m_random.chance(0.8))
        v.trauma = makeTraumaAssessment(t, grade);
    return v;
}

// The nurse's grade and the signs it rests on. Grades come in the shares of a
// busy department (few Ⅰ, most Ⅳ); the nurse grades by the rule the database
// computes, so the signs are drawn again until they bear the grade out, and
// now and then the nurse's own judgment puts the patient a grade apart.
int DemoDepartment::makeTriage(TriageRecord &t)
{
    // Bounds the redraws: after 40 sets of signs the last one stays, even if computedGrade()
    // disagrees with it.
    constexpr int kTries = 40;
    const int seen = 1 + m_random.weighted({2, 8, 30, 45, 15});
    makeVitals(t, seen);
    for (int i = 1; i < kTries && computedGrade(t) != seen; ++i)
        makeVitals(t, seen);
    int grade = seen;
    // Three fifths of these moves go towards the sicker side. The clamp leaves a grade 1 patient
    // moved up, or a grade 5 one moved down, where they were; the signs stay as drawn.
    if (m_random.chance(0.08))
        grade = std::clamp(seen + (m_random.chance(0.6) ? -1 : 1), 1, 5);
    t.yjfj = kGrades[grade - 1];
    return grade;
}

void DemoDepartment::makeArrivalRoute(TriageRecord &t, int grade, int category)
{
    static constexpr double kAmbulance[5] = {0.65, 0.4, 0.12, 0.04, 0.02};
    if (m_random.chance(kAmbulance[grade - 1])) {
        t.rytj = QStringLiteral("120救护车");
        t.rytjmx = QStringLiteral("120急救中心送入");
        return;
    }
    static const std::array<QString, 4> routes = {"步行", "家属送入", "轮椅", "警察送入"};
    t.rytj = routes[m_random.weighted({60, 32, 7, category == Trauma ? 3 : 0.2})];
}

// Without an entry this returns early, so a departure or an admission assessment exists only
// beside an entry.
void DemoDepartment::makeRoomStay(Visit &v, int grade, int category)
{
    TriageRecord &t = v.triage;
    static constexpr double kEntry[5] = {1.0, 0.85, 0.35, 0.08, 0.02};
    std::optional<RoomEntry> entry;
    // makeEntry() has taken a number by the time the clock check below drops the entry, so entry
    // numbers can have gaps.
    if (m_random.chance(kEntry[grade - 1]))
        entry = makeEntry(t, grade, category);
    // A patient triaged just now may not have reached the room yet.
    if (!entry || entry->lqsj > m_now) {
        t.brqx = QStringLiteral("急诊诊室");
        return;
    }
    v.entry = entry;
    t.brqx = entry->ksmc;
    v.departure = makeDeparture(*entry, grade);
    if (v.departure && (v.departure->lqqx == QStringLiteral("住院")
                        || v.departure->lqqx == QStringLiteral("手术"))) {
        Departure &d = *v.departure;
        d.ksmc = QString::fromUtf8(kWards[category][m_random.between(0, 2)]);
        d.lqqxmx = QStringLiteral("收入") + d.ksmc;
        d.cwh = QStringLiteral("%1床").arg(m_random.between(1, 60));
        d.zyh = QStringLiteral("%1").arg(900000000 + d.jlxh);
        if (t.bah.isEmpty())
            t.bah = QStringLiteral("%1").arg(50000000 + d.jlxh);
    }
    if (m_random.chance(0.9))
        v.admission = makeAdmissionAssessment(*entry);
}

// Falls 10 to 40 minutes after entry and so before any departure, since a stay lasts at least an
// hour. The number is taken after the clock check, so a dropped assessment leaves no gap.
std::optional<Assessment> DemoDepartment::makeAdmissionAssessment(const RoomEntry &e)
{
    Assessment a;
    a.djrq = e.lqsj.addSecs(60 * m_random.between(10, 40));
    if (a.djrq > m_now)
        return std::nullopt;
    a.jlxh = ++m_admissionNumber;
    a.mbxh = m_random.between(1, 2);
    a.djr = e.djr;
    return a;
}

// The crams and rts ranges rise as the nurse's grade gets milder. The gcs is not drawn but summed
// from the triage parts, so that both records agree.
std::optional<Assessment> DemoDepartment::makeTraumaAssessment(const TriageRecord &t, int grade)
{
    Assessment a;
    a.djrq = t.rysj.addSecs(60 * m_random.between(5, 20));
    if (a.djrq > m_now)
        return std::nullopt;
    a.jlxh = ++m_traumaNumber;
    a.gcs = t.gcsE + t.gcsV + t.gcsM;
    a.crams = grade == 1 ? m_random.between(2, 5) : grade == 2 ? m_random.between(5, 7)
                                                               : m_random.between(8, 10);
    a.rts = grade == 1 ? m_random.between(4, 8) : grade == 2 ? m_random.between(9, 11) : 12;
    a.djr = t.djr;
    return a;
}

// Needs rysj and jlxh filled in. The serial joins the Julian day and the sequence, 246104600007
// for the seventh visit on 5 January 2026, and the card number holds it whole, which keeps cards
// distinct between visits.
void DemoDepartment::makePatient(TriageRecord &t)
{
    t.xb = m_random.chance(0.52) ? QStringLiteral("男") : QStringLiteral("女");
    t.brxm = m_random.pick(kSurnames) + m_random.pick(kGivenNames);
    if (m_random.chance(0.4))
        t.brxm += m_random.pick(kGivenNames).left(1);

    const int band = m_random.weighted({14, 58, 28});
    const int age = band == 0 ? m_random.between(0, 13) : band == 1 ? m_random.between(14, 64)
                                                                    : m_random.between(65, 96);
    const QDate birth = t.rysj.date().addYears(-age).addDays(-m_random.between(0, 364));
    // A birth date in 1900 marks one the patient could not give.
    t.csrq = m_random.chance(0.01) ? QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC)
                                   : QDateTime(birth, QTime(0, 0), Qt::UTC);

    const qint64 serial = t.rysj.date().toJulianDay() * 100000 + t.jlxh.right(5).toLongLong();
    t.jzkh = QStringLiteral("8%1").arg(serial, 12, 10, QLatin1Char('0'));
    if (m_random.chance(0.6))
        t.bah = QStringLiteral("%1").arg(10000000 + serial % 89999999);
    t.sfzhm = identityNumber(birth, int(serial % 1000));
    t.inPatientMaster = m_random.chance(0.97);
    t.lxdh = QStringLiteral("13%1").arg(serial % 1000000000, 9, 10, QLatin1Char('0'));
    t.zy = age < 7 ? QStringLiteral("儿童") : age < 18 ? QStringLiteral("学生")
                                                      : age >= 60 ? QStringLiteral("退休")
                                                                  : m_random.pick(kOccupations);
    t.lxdz = m_random.pick(kDistricts) + m_random.pick(kRoads)
        + QStringLiteral("%1号").arg(m_random.between(1, 399));
}

int DemoDepartment::makeComplaint(TriageRecord &t)
{
    // The 1900 marker carries no age, so it counts as 40 here and the patient is treated as an
    // adult.
    const int age = t.csrq.date().year() == 1900 ? 40 : t.csrq.date().daysTo(t.rysj.date()) / 365;
    // The weight of 0 leaves Paediatrics to the age test below, which overrides the draw for those
    // under 14. Men have no weight for Gynaecology, and women outside 15 to 55 go to Medicine
    // instead.
    int category = m_random.weighted({46, 24, 9, 0, 5, 8, t.xb == QStringLiteral("女") ? 8.0 : 0.0});
    if (age < 14)
        category = Paediatrics;
    else if (category == Gynaecology && (age < 15 || age > 55))
        category = Medicine;
    const auto &list = kComplaints[category];
    t.cbzd = QString::fromUtf8(list[m_random.between(0, int(list.size()) - 1)].text);
    t.ksdm = QString::fromUtf8(kTriageDepartments[category].code);
    t.ksmc = QString::fromUtf8(kTriageDepartments[category].name);
    t.csbz = category == Trauma ? 1 : 0;
    return category;
}

// makeTriage() may call this many times for one record, so each call assigns all the fields it
// fills and nothing remains from a rejected set. The grade picks the row of means and spreads.
void DemoDepartment::makeVitals(TriageRecord &t, int grade)
{
    struct Signs { double mb, ssy, hx, spo2; };
    static constexpr Signs kMean[5] = {
        {128, 85, 30, 0.83}, {114, 105, 24, 0.90}, {100, 135, 20, 0.95},
        {86, 125, 18, 0.97}, {78, 120, 17, 0.98}};
    static constexpr Signs kSpread[5] = {
        {28, 25, 6, 0.06}, {16, 28, 4, 0.03}, {12, 20, 3, 0.02},
        {10, 15, 2, 0.01}, {8, 10, 1, 0.01}};
    const Signs &m = kMean[grade - 1];
    const Signs &s = kSpread[grade - 1];
    t.mb = clampInt(m_random.normal(m.mb, s.mb), 30, 220);
    t.ssy = clampInt(m_random.normal(m.ssy, s.ssy), 50, 250);
    // Follows the systolic value so the two move together: 120 gives about 74, with a spread of 8
    // around it.
    t.szy = clampInt(t.ssy * 0.62 + m_random.normal(0, 8), 30, 150);
    t.hx = clampInt(m_random.normal(m.hx, s.hx), 6, 50);
    t.xybhd = round2(std::clamp(m_random.normal(m.spo2, s.spo2), 0.6, 1.0));

    const bool fever = t.cbzd.contains(QStringLiteral("发热")) || t.cbzd.contains(QStringLiteral("高热"));
    t.tw = std::round((fever ? m_random.normal(39.0, 0.6) : m_random.normal(36.7, 0.3)) * 10) / 10;
    if (grade == 1 && m_random.chance(0.1))
        t.tw = -1;

    static const std::array<QString, 4> kAvpu = {"清醒", "对声音有反应", "对疼痛有反应", "无反应"};
    static constexpr double kAlert[5] = {0.25, 0.75, 0.97, 1.0, 1.0};
    // Level 0 is alert, and the rest are drawn 40, 35 and 25 in a hundred. The same level indexes
    // kGcs, so text and scores agree: the sums are 15, 12, 8 and 3.
    int level = 0;
    if (!m_random.chance(kAlert[grade - 1]))
        level = 1 + m_random.weighted({40, 35, 25});
    t.avpu = kAvpu[level];
    static constexpr int kGcs[4][3] = {{4, 5, 6}, {3, 4, 5}, {2, 2, 4}, {1, 1, 1}};
    t.gcsE = kGcs[level][0];
    t.gcsV = kGcs[level][1];
    t.gcsM = kGcs[level][2];
    t.ttpf = grade <= 2 ? m_random.between(3, 9) : m_random.between(0, 6);
}

void DemoDepartment::makeRegistration(TriageRecord &t)
{
    const int kind = m_random.weighted({88, 4, 8});   // registered, appointment only, neither
    if (kind == 0) {
        t.ghjlxh = ++m_registrationNumber;
        t.ghsj = t.rysj.addSecs(60 * m_random.between(1, 15));
        // Being seen comes 5 to 60 minutes after registration, so a time within the clock implies
        // a registration within it too. A registration after the clock is undone below, but its
        // number stays used.
        const QDateTime seen = t.ghsj.addSecs(60 * m_random.between(5, 60));
        if (seen <= m_now) {
            t.jzjlxh = *t.ghjlxh;
            t.jzsj = seen;
        }
        if (t.ghsj > m_now) {
            t.ghjlxh.reset();
            t.ghsj = {};
        }
    } else if (kind == 1) {
        t.ghyyxh = ++m_registrationNumber;
    }
}

void DemoDepartment::makeConsultation(TriageRecord &t, int grade)
{
    static constexpr double kConsult[5] = {0.35, 0.3, 0.15, 0.06, 0.03};
    if (!m_random.chance(kConsult[grade - 1]))
        return;
    const int first = m_random.between(0, int(kConsultants.size()) - 1);
    int second = -1;
    // An offset of 1 to 5 modulo 6 can't land on first again: first 4 with offset 3 gives 1.
    if (m_random.chance(0.25))
        second = (first + m_random.between(1, int(kConsultants.size()) - 1)) % int(kConsultants.size());
    // Each list opens with a bar and each entry closes with one, as in |XNK|GK|; without a
    // consultation this function leaves both fields alone.
    t.hzksdm = QStringLiteral("|");
    t.hzksmc = QStringLiteral("|");
    for (int i : {first, second}) {
        if (i < 0)
            continue;
        t.hzksdm += QString::fromUtf8(kConsultants[i].code) + QLatin1Char('|');
        t.hzksmc += QString::fromUtf8(kConsultants[i].name) + QLatin1Char('|');
    }
}

RoomEntry DemoDepartment::makeEntry(const TriageRecord &t, int grade, int category)
{
    RoomEntry e;
    e.jlxh = ++m_entryNumber;
    e.lqsj = t.rysj.addSecs(60 * (grade == 1 ? m_random.between(1, 10) : m_random.between(3, 40)));
    int room;   // 0 resuscitation room, 1 observation room, 2 intensive care
    if (grade == 1)
        room = m_random.chance(0.85) ? 0 : 2;
    else if (grade == 2)
        room = m_random.weighted({60, 35, 5});
    else
        room = m_random.chance(0.9) ? 1 : 0;
    static constexpr Department kRooms[3] = {{"QJS", "抢救室"}, {"LGS", "留观室"}, {"EICU", "急诊监护室"}};
    e.ksdm = QString::fromUtf8(kRooms[room].code);
    e.ksmc = QString::fromUtf8(kRooms[room].name);
    e.lqqx = room == 1 ? QStringLiteral("留观") : QStringLiteral("抢救");
    // Observation beds run from 1 to 40, while the other two rooms share the prefix 抢 and the
    // range 1 to 12. Bed 7 under observation reads 留07.
    e.cwh = QStringLiteral("%1%2").arg(room == 1 ? QStringLiteral("留") : QStringLiteral("抢"))
                .arg(m_random.between(1, room == 1 ? 40 : 12), 2, 10, QLatin1Char('0'));
    const auto &list = kComplaints[category];
    for (const Complaint &c : list) {
        if (t.cbzd == QString::fromUtf8(c.text)) {
            e.lqzd = QString::fromUtf8(c.diagnosis);
            break;
        }
    }
    e.jhc = t.rytj == QStringLiteral("120救护车") ? 1 : 0;
    e.jtsg = t.cbzd == QStringLiteral("车祸伤") ? 1 : 0;
    const bool timeCritical = t.cbzd.contains(QStringLiteral("胸痛")) || t.cbzd.contains(QStringLiteral("无力"))
        || t.cbzd.contains(QStringLiteral("意识")) || t.csbz == 1;
    e.lstd = grade <= 2 && m_random.chance(timeCritical ? 0.7 : 0.1) ? 1 : 0;
    e.djr = m_random.pick(kNurses);
    return e;
}

std::optional<Departure> DemoDepartment::makeDeparture(const RoomEntry &e, int grade)
{
    // Stays are log-normal: most last hours, some days; intensive care longest.
    const double median = e.ksdm == QStringLiteral("QJS") ? 6 : e.ksdm == QStringLiteral("LGS") ? 14 : 40;
    // A normal draw around log(median) gives a time with that median: in the resuscitation room,
    // one spread either way is about 2.4 to 14.8 hours around 6. The clamp holds stays between an
    // hour and a week.
    const double hours = std::clamp(std::exp(m_random.normal(std::log(median), 0.9)), 1.0, 168.0);
    Departure d;
    d.lqsj = e.lqsj.addSecs(qint64(hours * 3600));
    if (d.lqsj > m_now)
        return std::nullopt;
    d.jlxh = ++m_departureNumber;

    // An index into kDestinations. The weights cover its first six entries, so the last is reached
    // through the 1 in 100 branch alone; reordering the list would also break the tests on 0, 1
    // and 3 below.
    int destination;
    if (m_random.chance(0.01))
        destination = 6;
    else if (grade == 1)
        destination = m_random.weighted({40, 20, 12, 8, 8, 12});
    else if (grade == 2)
        destination = m_random.weighted({45, 12, 25, 6, 10, 2});
    else
        destination = m_random.weighted({25, 5, 55, 4, 10, 1});
    d.lqqx = kDestinations[destination];
    if (destination == 3)
        d.lqqxmx = QStringLiteral("转上级医院");
    if (destination <= 1 || destination == 3) {
        static const std::array<QString, 3> transport = {"平车", "轮椅", "步行"};
        d.zytj = transport[m_random.weighted({60, 30, 10})];
        d.zytjmx = m_random.chance(0.5) ? QStringLiteral("护士护送") : QStringLiteral("医生护送");
    }
    if (hours > 24 || (hours > 6 && m_random.chance(0.3)))
        d.zlyy = m_random.pick(kStayReasons);
    d.ttpf = m_random.between(0, 4);
    d.djr = m_random.pick(kNurses);
    return d;
}

} // namespace demo
