/*
 * Leads the user from cross to cross, then holds the result on the screen. Each pass shows the
 * session's current cross, polls the source until the reader makes a touch of its events, and
 * hands that touch to the session, which decides what is asked next and when the loop ends.
 */
#include "calibrate/calibration_flow.h"

TFlowResult RunCalibration(TEventSource& Source, TCrossDisplay& Display, TCalibrationSession& Session,
                           const TRawReadings& Readings, const std::function<bool()>& Step, const TMarking& Marks)
{
    TTapReader Reader(Source.Device().FAxes, Source.Device().FProtocol);
    while (!Session.Done()) {
        const TCross& Cross = Session.Current();
        Display.Show({Cross.FName, Cross.FX, Cross.FY, Session.Left(), Session.LastRefusal(),
                      Marks ? Marks(Session) : std::vector<TTapMark>()});
        if (Step && !Step())
            return {TFlowEnd::Cancelled, ""};
        std::optional<TTouch> Touch;
        while (!Touch) {
            // Asked before each wait, so that with an idle device a closed window is noticed
            // within about 50 ms.
            if (!Display.KeepGoing())
                return {TFlowEnd::Cancelled, ""};
            const TSourceStep Next = Source.Next(FlowWaitMilliseconds);
            switch (Next.FKind) {
            case TSourceStep::Event:
                Touch = Reader.Take(Next.FEvent);
                break;
            case TSourceStep::Idle:
                break;
            case TSourceStep::End:
                return {TFlowEnd::RecordingOver, ""};
            case TSourceStep::Failed:
                return {TFlowEnd::Failed, Next.FError};
            }
        }
        const bool Taken = Session.Take({Touch->FFault, Touch->FTap, Readings.RawReading(Touch->FTap)});
        // Taken limits the check to the touch that completes the corners; a refused touch after it
        // would find the same count and repeat the check. Unusable corners end the run here,
        // before any measuring cross is asked for.
        if (Taken && !Session.Checks() && Session.Taken().size() == CornerCrosses) {
            const TEckenrichterSourceCheck Check = Session.CornerCheck();
            if (Check.Fault != ECKENRICHTER_USABLE)
                return {TFlowEnd::Failed, "the corner taps cannot calibrate: " + CornerFaultText(Check)};
        }
    }
    return {TFlowEnd::Done, ""};
}

void ShowResult(TEventSource& Source, TCrossDisplay& Display, const TResultScreen& Result,
                const std::function<bool()>& Step)
{
    Display.ShowResult(Result);
    if (Step) {
        // The answer is ignored: either way the result has been seen, and the source is not read.
        Step();
        return;
    }
    TTapReader Reader(Source.Device().FAxes, Source.Device().FProtocol);
    while (Display.KeepGoing()) {
        const TSourceStep Next = Source.Next(FlowWaitMilliseconds);
        if (Next.FKind == TSourceStep::End || Next.FKind == TSourceStep::Failed)
            return;
        // Any touch the reader completes closes the result, even one with a fault, as FFault is
        // not looked at.
        if (Next.FKind == TSourceStep::Event && Reader.Take(Next.FEvent))
            return;
    }
}
