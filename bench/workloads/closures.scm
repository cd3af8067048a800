(use-modules (srfi srfi-1))

(define numbers (iota 1000))

(define (scaled-sum factor)
  (fold (lambda (x sum) (+ sum x)) 0 (map (lambda (x) (* x factor)) numbers)))

(define (work) (scaled-sum 3))
