/*
 * Exercises PowerObject through small classes: ancestry, events called by name, posted events and
 * scripts of one object. The events write to a log, which shows what ran and in which order. The
 * descendants register no events of their own; they override ue_step and are reached through the
 * registration in n_base. Posted events wait until a test calls sendPostedEvents.
 */
#include "platform/runtime/object.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// An ancestor and two descendants: one extends an event, one replaces it.
class n_base : public rt::PowerObject
{
public:
    QStringList log;

    n_base()
    {
        declareClass("n_base");
        // A pointer to a virtual member dispatches at the call, so this one registration runs the
        // override of a descendant.
        event("ue_step", &n_base::ue_step);
        event("ue_sum", &n_base::ue_sum);
    }
    virtual void ue_step() { log << "base"; }
    qint32 ue_sum(qint32 a, qint16 b, QString text)
    {
        log << text;
        return a + b;
    }
};

class n_extends : public n_base
{
public:
    n_extends() { declareClass("n_extends"); }
    void ue_step() override
    {
        n_base::ue_step();
        log << "extends";
    }
};

class n_replaces : public n_base
{
public:
    n_replaces() { declareClass("n_replaces"); }
    void ue_step() override { log << "replaces"; }
};

TEST(PowerObject, ClassNameAndAncestryFollowTheHierarchy)
{
    n_extends object;
    EXPECT_EQ(object.className(), "n_extends");
    EXPECT_EQ(object.ancestry(), QStringList({"n_extends", "n_base", "powerobject"}));
    EXPECT_TRUE(object.isKindOf("N_BASE"));
    EXPECT_FALSE(object.isKindOf("n_replaces"));
}

TEST(PowerObject, DescendantExtendsOrReplacesTheAncestorsScript)
{
    n_extends extending;
    extending.triggerEvent("ue_step");
    EXPECT_EQ(extending.log, QStringList({"base", "extends"}));

    n_replaces replacing;
    replacing.triggerEvent("UE_STEP");
    EXPECT_EQ(replacing.log, QStringList({"replaces"}));
}

TEST(PowerObject, TypedArgumentsAndAnswer)
{
    n_base object;
    // 40 and 2 travel as Values and reach the member as qint32 and qint16; the sum comes back as a
    // Value of 42.
    const rt::Value answer = object.trigger("ue_sum", 40, 2, QString("text"));
    EXPECT_EQ(answer.toLong(), 42);
    EXPECT_EQ(object.log, QStringList({"text"}));

    // Missing arguments arrive as the null of their type.
    EXPECT_EQ(object.triggerEvent("ue_sum", {rt::Value(5)}).toLong(), 5);
}

TEST(PowerObject, MissingEventIsIgnoredAndAnswersNull)
{
    n_base object;
    EXPECT_TRUE(object.triggerEvent("ue_nothing").isNull());
    EXPECT_FALSE(object.hasEvent("ue_nothing"));
    // A void event answers null as well.
    EXPECT_TRUE(object.triggerEvent("ue_step").isNull());
}

TEST(PowerObject, PostedEventsRunAfterTheCurrentOneInPostingOrder)
{
    n_base object;
    object.setScript("ue_first", [&object](const rt::ValueList &) {
        // Posting only queues the two calls, while the ue_now trigger below runs inside this
        // script, so "triggered" is logged before "first done".
        object.postEvent("ue_later", {rt::Value("posted 1")});
        object.postEvent("ue_later", {rt::Value("posted 2")});
        object.triggerEvent("ue_now");
        object.log << "first done";
        return rt::Value();
    });
    object.setScript("ue_now", [&object](const rt::ValueList &) {
        object.log << "triggered";
        return rt::Value();
    });
    object.setScript("ue_later", [&object](const rt::ValueList &args) {
        object.log << args.value(0).toString();
        return rt::Value();
    });
    object.triggerEvent("ue_first");
    // Returning from triggerEvent does not deliver the queue, so neither posted text is in the log
    // yet.
    EXPECT_EQ(object.log, QStringList({"triggered", "first done"}));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(object.log, QStringList({"triggered", "first done", "posted 1", "posted 2"}));
}

TEST(PowerObject, PostedEventOfADestroyedObjectIsDropped)
{
    bool ran = false;
    {
        // The object dies with the inner block while its call is still queued; ran is declared
        // outside so that it can be checked afterwards.
        n_base object;
        object.setScript("ue_later", [&ran](const rt::ValueList &) {
            ran = true;
            return rt::Value();
        });
        object.postEvent("ue_later");
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

TEST(PowerObject, ObjectScriptExtendsOrReplacesTheClassEvent)
{
    n_base object;
    // The class event is wrapped, not lost: it logs "base" first, its null answer is dropped, and
    // the 7 of the added script is returned.
    object.extendScript("ue_step", [&object](const rt::ValueList &) {
        object.log << "script";
        return rt::Value(7);
    });
    EXPECT_EQ(object.triggerEvent("ue_step").toLong(), 7);
    EXPECT_EQ(object.log, QStringList({"base", "script"}));

    EXPECT_TRUE(object.hasObjectScript("ue_step"));
    // ue_sum can be triggered, but it came from event() in the constructor and so does not count
    // as a script of the object.
    EXPECT_FALSE(object.hasObjectScript("ue_sum"));

    object.log.clear();
    // Replaces the whole wrapped script, so neither "base" nor "script" is logged again.
    object.setScript("ue_step", [&object](const rt::ValueList &) {
        object.log << "own";
        return rt::Value();
    });
    object.triggerEvent("ue_step");
    EXPECT_EQ(object.log, QStringList({"own"}));
}

} // namespace
