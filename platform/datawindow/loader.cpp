#include "platform/datawindow/loader.h"

#include "platform/datawindow/graphdefinition.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>

#include <yaml-cpp/yaml.h>

#include <mutex>

namespace dw {

namespace {

// A definition error with the place it was found.
struct DefinitionError
{
    YAML::Mark mark;
    QString message;
};

QString qstr(const YAML::Node &node) { return QString::fromStdString(node.Scalar()); }

[[noreturn]] void fail(const YAML::Node &node, const QString &message)
{
    throw DefinitionError{node.Mark(), message};
}

QString scalar(const YAML::Node &node, const QString &what)
{
    if (!node.IsScalar())
        fail(node, QStringLiteral("%1 must be a single value").arg(what));
    return qstr(node);
}

bool boolean(const YAML::Node &node, const QString &what)
{
    const QString v = scalar(node, what).toLower();
    if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("0"))
        return false;
    fail(node, QStringLiteral("%1 must be true or false, not \"%2\"").arg(what, v));
}

QStringList nameList(const YAML::Node &node, const QString &what)
{
    QStringList out;
    if (node.IsSequence()) {
        for (const auto &item : node)
            out.append(scalar(item, what).trimmed());
        return out;
    }
    for (const QString &part : scalar(node, what).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(part.trimmed());
    return out;
}

// Nested maps become dotted paths below prefix.
void flatten(const YAML::Node &node, const QString &prefix, PropertyMap &props)
{
    if (node.IsMap()) {
        for (const auto &kv : node) {
            const QString key = qstr(kv.first);
            flatten(kv.second, prefix.isEmpty() ? key : prefix + QLatin1Char('.') + key, props);
        }
        return;
    }
    if (node.IsNull()) {
        props.set(prefix, QString());
        return;
    }
    props.set(prefix, Property::fromText(scalar(node, prefix)));
}

void expectMap(const YAML::Node &node, const QString &what)
{
    if (!node.IsMap())
        fail(node, QStringLiteral("%1 must be a map of keys").arg(what));
}

void expectSequence(const YAML::Node &node, const QString &what)
{
    if (!node.IsSequence())
        fail(node, QStringLiteral("%1 must be a list").arg(what));
}

Processing parseProcessing(const YAML::Node &node)
{
    static const QHash<QString, Processing> kinds = {
        {QStringLiteral("grid"), Processing::Grid},
        {QStringLiteral("tabular"), Processing::Tabular},
        {QStringLiteral("freeform"), Processing::Freeform},
        {QStringLiteral("crosstab"), Processing::Crosstab},
        {QStringLiteral("graph"), Processing::Graph},
    };
    const QString v = scalar(node, QStringLiteral("processing")).toLower();
    const auto it = kinds.find(v);
    if (it == kinds.end())
        fail(node, QStringLiteral("unknown processing \"%1\"").arg(v));
    return *it;
}

Argument parseArgument(const YAML::Node &node)
{
    static const QHash<QString, Argument::Type> types = {
        {QStringLiteral("string"), Argument::Type::String},
        {QStringLiteral("number"), Argument::Type::Number},
        {QStringLiteral("date"), Argument::Type::Date},
        {QStringLiteral("datetime"), Argument::Type::DateTime},
        {QStringLiteral("time"), Argument::Type::Time},
    };
    expectMap(node, QStringLiteral("an argument"));
    Argument a;
    for (const auto &kv : node) {
        const QString key = qstr(kv.first);
        if (key == QLatin1String("name")) {
            a.name = scalar(kv.second, key);
        } else if (key == QLatin1String("type")) {
            const QString t = scalar(kv.second, key).toLower();
            const auto it = types.find(t);
            if (it == types.end())
                fail(kv.second, QStringLiteral("unknown argument type \"%1\"").arg(t));
            a.type = *it;
        } else if (key == QLatin1String("list")) {
            a.list = boolean(kv.second, key);
        } else {
            fail(kv.first, QStringLiteral("unknown argument key \"%1\"").arg(key));
        }
    }
    if (a.name.isEmpty())
        fail(node, QStringLiteral("an argument needs a name"));
    return a;
}

UpdateRules parseUpdate(const YAML::Node &node)
{
    static const QHash<QString, UpdateRules::Where> rules = {
        {QStringLiteral("key"), UpdateRules::Where::Key},
        {QStringLiteral("key-and-updatable"), UpdateRules::Where::KeyAndUpdatable},
        {QStringLiteral("key-and-modified"), UpdateRules::Where::KeyAndModified},
    };
    expectMap(node, QStringLiteral("update"));
    UpdateRules u;
    for (const auto &kv : node) {
        const QString key = qstr(kv.first);
        if (key == QLatin1String("table")) {
            u.table = scalar(kv.second, key);
        } else if (key == QLatin1String("where")) {
            const QString w = scalar(kv.second, key).toLower();
            const auto it = rules.find(w);
            if (it == rules.end())
                fail(kv.second, QStringLiteral("unknown update where rule \"%1\"").arg(w));
            u.where = *it;
        } else if (key == QLatin1String("key-in-place")) {
            u.keyInPlace = boolean(kv.second, key);
        } else {
            fail(kv.first, QStringLiteral("unknown update key \"%1\"").arg(key));
        }
    }
    return u;
}

std::vector<CodeEntry> parseCodeTable(const YAML::Node &node)
{
    if (node.IsScalar())
        return Column::parseValues(qstr(node));
    expectSequence(node, QStringLiteral("values"));
    std::vector<CodeEntry> out;
    for (const auto &item : node) {
        if (!item.IsSequence() || item.size() != 2)
            fail(item, QStringLiteral("a code table entry is [display, data]"));
        out.push_back(CodeEntry{scalar(item[0], QStringLiteral("display")),
                                scalar(item[1], QStringLiteral("data"))});
    }
    return out;
}

Column parseColumn(const YAML::Node &node)
{
    expectMap(node, QStringLiteral("a column"));
    Column c;
    bool typed = false;
    for (const auto &kv : node) {
        const QString key = qstr(kv.first);
        if (key == QLatin1String("name")) {
            c.name = scalar(kv.second, key);
        } else if (key == QLatin1String("dbname")) {
            c.dbName = scalar(kv.second, key);
        } else if (key == QLatin1String("type")) {
            const QString t = scalar(kv.second, key);
            const auto type = ColumnType::parse(t);
            if (!type)
                fail(kv.second, QStringLiteral("unknown column type \"%1\"").arg(t));
            c.type = *type;
            typed = true;
        } else if (key == QLatin1String("key")) {
            c.key = boolean(kv.second, key);
        } else if (key == QLatin1String("update")) {
            c.updatable = boolean(kv.second, key);
        } else if (key == QLatin1String("initial")) {
            c.initial = kv.second.IsNull() ? QString() : scalar(kv.second, key);
        } else if (key == QLatin1String("values")) {
            c.values = parseCodeTable(kv.second);
        } else {
            flatten(kv.second, key, c.props);
        }
    }
    if (c.name.isEmpty())
        fail(node, QStringLiteral("a column needs a name"));
    if (!typed)
        fail(node, QStringLiteral("column \"%1\" needs a type").arg(c.name));
    return c;
}

bool isBandName(const QString &name)
{
    static const QStringList fixed = {QStringLiteral("header"), QStringLiteral("detail"),
                                      QStringLiteral("summary"), QStringLiteral("footer")};
    if (fixed.contains(name))
        return true;
    for (const char *prefix : {"header.", "trailer."}) {
        bool ok = false;
        if (name.startsWith(QLatin1String(prefix))
            && name.mid(qsizetype(qstrlen(prefix))).toInt(&ok) > 0 && ok)
            return true;
    }
    return false;
}

std::vector<Band> parseBands(const YAML::Node &node)
{
    expectMap(node, QStringLiteral("bands"));
    std::vector<Band> out;
    for (const auto &kv : node) {
        Band b;
        b.name = qstr(kv.first).toLower();
        if (!isBandName(b.name))
            fail(kv.first, QStringLiteral("unknown band \"%1\"").arg(b.name));
        if (!kv.second.IsNull()) {
            expectMap(kv.second, QStringLiteral("band \"%1\"").arg(b.name));
            flatten(kv.second, QString(), b.props);
        }
        out.push_back(std::move(b));
    }
    return out;
}

DwObject parseObject(const YAML::Node &node)
{
    static const QStringList types = {
        QStringLiteral("text"),    QStringLiteral("compute"), QStringLiteral("line"),
        QStringLiteral("rectangle"), QStringLiteral("ellipse"), QStringLiteral("picture"), QStringLiteral("bitmap"),
        QStringLiteral("button"),  QStringLiteral("graph"),   QStringLiteral("report"),
        QStringLiteral("groupbox")};
    expectMap(node, QStringLiteral("an object"));
    DwObject o;
    o.band = QStringLiteral("detail");
    for (const auto &kv : node) {
        const QString key = qstr(kv.first);
        if (key == QLatin1String("type")) {
            o.type = scalar(kv.second, key).toLower();
            if (!types.contains(o.type))
                fail(kv.second, QStringLiteral("unknown object type \"%1\"").arg(o.type));
        } else if (key == QLatin1String("name")) {
            o.name = scalar(kv.second, key);
        } else if (key == QLatin1String("band")) {
            o.band = scalar(kv.second, key).toLower();
            if (!isBandName(o.band))
                fail(kv.second, QStringLiteral("unknown band \"%1\"").arg(o.band));
        } else {
            flatten(kv.second, key, o.props);
        }
    }
    if (o.type.isEmpty())
        fail(node, QStringLiteral("an object needs a type"));
    if (o.name.isEmpty())
        fail(node, QStringLiteral("an object needs a name"));
    QString error;
    if (o.type == QLatin1String("graph") && !checkGraphObject(o, error))
        fail(node, error);
    return o;
}

Group parseGroup(const YAML::Node &node)
{
    expectMap(node, QStringLiteral("a group"));
    Group g;
    for (const auto &kv : node) {
        const QString key = qstr(kv.first);
        if (key == QLatin1String("level"))
            g.level = scalar(kv.second, key).toInt();
        else if (key == QLatin1String("columns"))
            g.columns = nameList(kv.second, key);
        else
            flatten(kv.second, key, g.props);
    }
    if (g.level < 1 || g.columns.isEmpty())
        fail(node, QStringLiteral("a group needs a level of 1 or more and its columns"));
    return g;
}

CrosstabDef parseCrosstab(const YAML::Node &node)
{
    expectMap(node, QStringLiteral("crosstab"));
    CrosstabDef x;
    for (const auto &kv : node) {
        const QString key = qstr(kv.first);
        if (key == QLatin1String("columns"))
            x.columns = nameList(kv.second, key);
        else if (key == QLatin1String("rows"))
            x.rows = nameList(kv.second, key);
        else if (key == QLatin1String("source"))
            x.source = nameList(kv.second, key);
        else if (key == QLatin1String("values"))
            x.values = kv.second.IsSequence() ? nameList(kv.second, key)
                                              : QStringList{scalar(kv.second, key)};
        else if (key == QLatin1String("staticmode"))
            x.staticMode = boolean(kv.second, key);
        else
            fail(kv.first, QStringLiteral("unknown crosstab key \"%1\"").arg(key));
    }
    if (x.columns.isEmpty() || x.rows.isEmpty() || x.values.isEmpty())
        fail(node, QStringLiteral("a crosstab needs columns, rows and values"));
    return x;
}

template<typename T, typename Parse>
std::vector<T> parseList(const YAML::Node &node, const QString &what, Parse parse)
{
    expectSequence(node, what);
    std::vector<T> out;
    for (const auto &item : node)
        out.push_back(parse(item));
    return out;
}

void checkNames(const Definition &d, const YAML::Node &root)
{
    QStringList seen;
    auto claim = [&](const QString &name) {
        const QString key = name.toLower();
        if (seen.contains(key))
            fail(root, QStringLiteral("the name \"%1\" is used twice").arg(name));
        seen.append(key);
    };
    for (const Column &c : d.columns)
        claim(c.name);
    for (const DwObject &o : d.objects)
        claim(o.name);
    if (d.processing == Processing::Crosstab && !d.crosstab)
        fail(root, QStringLiteral("a crosstab data window needs a crosstab section"));
    if (d.processing == Processing::Graph && !graphObject(d))
        fail(root, QStringLiteral("a graph data window needs a graph object"));
    if (d.select.isEmpty() && !d.update.table.isEmpty())
        fail(root, QStringLiteral("an external data window cannot name an update table"));
}

Definition parseRoot(const YAML::Node &root)
{
    expectMap(root, QStringLiteral("a data window object"));
    Definition d;
    for (const auto &kv : root) {
        const QString key = qstr(kv.first);
        const YAML::Node &v = kv.second;
        if (key == QLatin1String("name"))
            d.name = scalar(v, key);
        else if (key == QLatin1String("processing"))
            d.processing = parseProcessing(v);
        else if (key == QLatin1String("arguments"))
            d.arguments = parseList<Argument>(v, key, parseArgument);
        else if (key == QLatin1String("select"))
            d.select = scalar(v, key).trimmed();
        else if (key == QLatin1String("update"))
            d.update = parseUpdate(v);
        else if (key == QLatin1String("columns"))
            d.columns = parseList<Column>(v, key, parseColumn);
        else if (key == QLatin1String("bands"))
            d.bands = parseBands(v);
        else if (key == QLatin1String("objects"))
            d.objects = parseList<DwObject>(v, key, parseObject);
        else if (key == QLatin1String("groups"))
            d.groups = parseList<Group>(v, key, parseGroup);
        else if (key == QLatin1String("sort"))
            d.sort = v.IsNull() ? QString() : scalar(v, key);
        else if (key == QLatin1String("filter"))
            d.filter = v.IsNull() ? QString() : scalar(v, key);
        else if (key == QLatin1String("crosstab"))
            d.crosstab = parseCrosstab(v);
        else if (key == QLatin1String("datawindow"))
            flatten(v, QString(), d.props);
        else if (key == QLatin1String("print"))
            flatten(v, QStringLiteral("print"), d.props);
        else
            fail(kv.first, QStringLiteral("unknown key \"%1\"").arg(key));
    }
    if (d.name.isEmpty())
        fail(root, QStringLiteral("the data window object needs a name"));
    if (d.columns.empty())
        fail(root, QStringLiteral("the data window object needs columns"));
    for (const char *band : {"header", "detail", "summary", "footer"}) {
        if (!d.band(QLatin1String(band)))
            d.bands.push_back(Band{QLatin1String(band), {}});
    }
    checkNames(d, root);
    return d;
}

QString placed(const QString &fileName, const YAML::Mark &mark, const QString &message)
{
    if (mark.line < 0)
        return QStringLiteral("%1: %2").arg(fileName, message);
    return QStringLiteral("%1:%2:%3: %4").arg(fileName).arg(mark.line + 1).arg(mark.column + 1)
        .arg(message);
}

} // namespace

std::optional<Definition> parseDefinition(const QByteArray &yaml, const QString &fileName,
                                          QString &error)
{
    try {
        const YAML::Node root = YAML::Load(yaml.toStdString());
        Definition d = parseRoot(root);
        error.clear();
        return d;
    } catch (const DefinitionError &e) {
        error = placed(fileName, e.mark, e.message);
    } catch (const YAML::Exception &e) {
        error = placed(fileName, e.mark, QString::fromStdString(e.msg));
    }
    return std::nullopt;
}

std::optional<Definition> loadDefinitionFile(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return parseDefinition(file.readAll(), path, error);
}

std::optional<Definition> loadDefinition(const QString &name, QString &error)
{
    static std::mutex mutex;
    static QHash<QString, QString> paths;   // object name → resource path
    static QHash<QString, Definition> parsed;
    static bool indexed = false;

    const std::lock_guard lock(mutex);
    if (!indexed) {
        QDirIterator it(QStringLiteral(":/dw"), {QStringLiteral("*.dw.yaml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = it.fileName();
            paths.insert(file.left(file.size() - qsizetype(qstrlen(".dw.yaml"))).toLower(), path);
        }
        indexed = true;
    }
    const QString key = name.trimmed().toLower();
    if (const auto it = parsed.constFind(key); it != parsed.cend()) {
        error.clear();
        return *it;
    }
    const auto path = paths.constFind(key);
    if (path == paths.cend()) {
        error = QStringLiteral("data window object \"%1\" does not exist").arg(name);
        return std::nullopt;
    }
    auto d = loadDefinitionFile(*path, error);
    if (d) {
        if (d->name.compare(name.trimmed(), Qt::CaseInsensitive) != 0) {
            error = QStringLiteral("%1: names the object \"%2\", not \"%3\"").arg(*path, d->name, name);
            return std::nullopt;
        }
        parsed.insert(key, *d);
    }
    return d;
}

} // namespace dw
